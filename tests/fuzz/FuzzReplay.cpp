// A plain main for the fuzz targets where libFuzzer is not at hand (the gcc build of the test
// suite): every seed is read once, then inputs mutated from the seeds by a generator with a fixed
// start, so that a run is repeatable, until the count or the time is used up. A target that
// aborts, or a sanitizer finding, fails the run.
//   fuzz_NAME [-runs=N] [-max_total_time=SECONDS] [-seed=N] [-dict=FILE] SEED_DIR...
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

constexpr std::size_t kMaxInput = 4096; // as libFuzzer's -max_len, unless a seed is longer
constexpr int kMaxMutations = 6;

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// libFuzzer's dictionary lines: optional name=, then a quoted value with \\, \" and \xNN.
std::vector<QByteArray> ReadDictionary(const QString& path)
{
    std::vector<QByteArray> tokens;
    for (const QByteArray& raw : ReadAll(path).split('\n')) {
        const QByteArray line = raw.trimmed();
        const qsizetype open = line.indexOf('"');
        if (line.startsWith('#') || open < 0 || !line.endsWith('"') || line.size() - open < 2)
            continue;
        const QByteArray body = line.mid(open + 1, line.size() - open - 2);
        QByteArray token;
        for (qsizetype i = 0; i < body.size(); ++i) {
            if (body[i] == '\\' && i + 3 < body.size() && body[i + 1] == 'x') {
                token += char(body.mid(i + 2, 2).toInt(nullptr, 16));
                i += 3;
            } else if (body[i] == '\\' && i + 1 < body.size()) {
                token += body[++i];
            } else {
                token += body[i];
            }
        }
        if (!token.isEmpty())
            tokens.push_back(token);
    }
    return tokens;
}

class Mutator {
public:
    Mutator(unsigned seed, std::vector<QByteArray> dictionary, std::size_t maxLength)
        : m_random(seed), m_dictionary(std::move(dictionary)), m_maxLength(maxLength)
    {
    }

    QByteArray Mutate(const std::vector<QByteArray>& seeds)
    {
        QByteArray data = seeds[Below(seeds.size())];
        const int count = 1 + int(Below(kMaxMutations));
        for (int m = 0; m < count; ++m)
            MutateOnce(data, seeds);
        if (std::size_t(data.size()) > m_maxLength)
            data.truncate(qsizetype(m_maxLength));
        return data;
    }

private:
    std::size_t Below(std::size_t n) { return n == 0 ? 0 : std::size_t(m_random() % n); }

    void MutateOnce(QByteArray& data, const std::vector<QByteArray>& seeds)
    {
        const std::size_t size = std::size_t(data.size());
        const qsizetype at = qsizetype(Below(size + 1));
        switch (Below(8)) {
        case 0: // flip a bit
            if (size > 0)
                data[at % qsizetype(size)] = char(data[at % qsizetype(size)] ^ (1 << Below(8)));
            break;
        case 1: // a byte of any value, often one that counts or ends something
            if (size > 0) {
                static constexpr unsigned char kEdges[] = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF, '{', '}', '\\'};
                data[at % qsizetype(size)] =
                    char(Below(2) ? kEdges[Below(sizeof kEdges)] : static_cast<unsigned char>(m_random()));
            }
            break;
        case 2: // drop a run
            data.remove(at, qsizetype(1 + Below(16)));
            break;
        case 3: // insert random bytes
            for (std::size_t n = 1 + Below(8); n > 0; --n)
                data.insert(at, char(m_random()));
            break;
        case 4: // repeat a run
            if (size > 0) {
                const qsizetype from = qsizetype(Below(size));
                data.insert(at, data.mid(from, qsizetype(1 + Below(64))));
            }
            break;
        case 5: // a dictionary token
            if (!m_dictionary.empty())
                data.insert(at, m_dictionary[Below(m_dictionary.size())]);
            break;
        case 6: // cut the end
            data.truncate(at);
            break;
        default: { // splice: this input's head, another seed's tail
            const QByteArray& other = seeds[Below(seeds.size())];
            data = data.left(at) + other.mid(qsizetype(Below(std::size_t(other.size()) + 1)));
            break;
        }
        }
    }

    std::mt19937 m_random;
    std::vector<QByteArray> m_dictionary;
    std::size_t m_maxLength;
};

bool Flag(const char* arg, const char* name, long long* value)
{
    const std::size_t length = std::strlen(name);
    if (std::strncmp(arg, name, length) != 0)
        return false;
    *value = std::atoll(arg + length);
    return true;
}

void Run(const QByteArray& data)
{
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(data.constData()), std::size_t(data.size()));
}

} // namespace

int main(int argc, char** argv)
{
    long long runs = 2000;
    long long seconds = 10;
    long long seed = 1;
    QString dictionary;
    std::vector<QString> folders;
    for (int i = 1; i < argc; ++i) {
        if (Flag(argv[i], "-runs=", &runs) || Flag(argv[i], "-max_total_time=", &seconds) || Flag(argv[i], "-seed=", &seed))
            continue;
        if (std::strncmp(argv[i], "-dict=", 6) == 0)
            dictionary = QString::fromLocal8Bit(argv[i] + 6);
        else if (argv[i][0] == '-')
            std::fprintf(stderr, "ignored: %s\n", argv[i]);
        else
            folders.push_back(QString::fromLocal8Bit(argv[i]));
    }
    LLVMFuzzerInitialize(&argc, &argv);

    // The empty input first, as libFuzzer does, then each seed.
    std::vector<QByteArray> seeds{QByteArray()};
    for (const QString& folder : folders) {
        const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
        for (const QFileInfo& file : files)
            seeds.push_back(ReadAll(file.filePath()));
    }
    if (seeds.size() < 2) {
        std::fprintf(stderr, "no seeds found\n");
        return 1;
    }
    for (const QByteArray& data : seeds)
        Run(data);

    std::size_t maxLength = kMaxInput;
    for (const QByteArray& data : seeds)
        maxLength = std::max(maxLength, std::size_t(data.size()));
    Mutator mutator(unsigned(seed), dictionary.isEmpty() ? std::vector<QByteArray>{} : ReadDictionary(dictionary),
                    maxLength);
    const auto start = std::chrono::steady_clock::now();
    long long done = 0;
    while (done < runs && std::chrono::steady_clock::now() - start < std::chrono::seconds(seconds)) {
        Run(mutator.Mutate(seeds));
        ++done;
    }
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%zu seeds and %lld mutated inputs in %.1f s\n", seeds.size(), done, elapsed);
    return 0;
}
