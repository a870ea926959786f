#include "panels/StatSearch.h"

#include "model/Globals.h"
#include "model/IO.h"
#include "model/KVAspect.h"
#include "model/KVCalc.h"
#include "model/KVObjects.h"
#include "model/KVPlanet.h"
#include "model/KosmosEx.h"
#include "platform/core/Archive.h"
#include "platform/core/Services.h"
#include "platform/core/StringTable.h"
#include "platform/gui/FrameworkIds.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace {

constexpr int kFilesAWakeUp = 16;

// What became of one file.
enum class Outcome {
    Pending,
    NotOpened,   // counts a step, not tested
    Raised,      // no step, not tested
    NotCalculated,   // counts a step, not tested
    Tested,
};

struct FileResult
{
    Outcome outcome = Outcome::Pending;
    bool match = false;
    QString name;
};

// A model as a fresh one is made for a chart document, without reading the settings again: they
// were read on the user-interface thread before the search began, and the registry is not for
// worker threads.
std::unique_ptr<CKVObjects> MakeModel(char houseSystem)
{
    auto model = std::make_unique<CKVObjects>(CKVObjects::StorageOnly{});
    model->SetHouseSystem(houseSystem);
    model->SetSearchOnly(true);
    return model;
}

FileResult ScanFile(const QString& path, CKVObjects& model, const StatCriterion& test)
{
    FileResult result;
    if (path.isEmpty()) {
        result.outcome = Outcome::NotOpened;
        return result;
    }
    CArchive ar(path, CArchive::load);
    if (!ar.IsOpen()) {
        result.outcome = Outcome::NotOpened;
        return result;
    }
    try {
        // The leading magic is read, not compared: a foreign file fails in the model's records.
        QString magic;
        ar >> magic;
        model.Serialize(ar);
    } catch (...) {
        result.outcome = Outcome::Raised;
        return result;
    }
    bool calculated = false;
    try {
        model.SetBodiesToCalculate(test.bodies);
        calculated = model.ShowChart(0) != 0;
    } catch (...) {
        calculated = false;
    }
    // A chart that could not be calculated holds no positions of its own (in a reused model,
    // those of the previous file): it is never tested.
    if (!calculated) {
        result.outcome = Outcome::NotCalculated;
        return result;
    }
    result.outcome = Outcome::Tested;
    try {
        result.match = test.test(model);
    } catch (...) {
        result.match = false;
    }
    if (result.match)
        result.name = model.GetPersonInfo()->GetName();
    return result;
}

CKVPlanet* Chart1Body(CKVObjects& chart, int body)
{
    CKVCalc* calc = chart.GetCalc();
    CKVPlanets* bodies = calc ? calc->GetPlanets() : nullptr;
    if (!bodies || body < 0 || body >= kBodyCount)
        return nullptr;
    return bodies->GetAt(body);
}

} // namespace

std::vector<StatPerson> CStatSearch::SearchAll(const QStringList& paths, const StatCriterion& test,
                                               const StatMessageSink& send, int threads)
{
    return Run(paths, false, test, send, threads);
}

std::vector<StatPerson> CStatSearch::SearchResults(const std::vector<StatPerson>& persons, const StatCriterion& test,
                                                   const StatMessageSink& send, int threads)
{
    QStringList paths;
    paths.reserve(qsizetype(persons.size()));
    for (const StatPerson& person : persons)
        paths.append(person.path);
    return Run(paths, true, test, send, threads);
}

std::vector<StatPerson> CStatSearch::Run(const QStringList& paths, bool oneModel, const StatCriterion& test,
                                         const StatMessageSink& send, int threads)
{
    CWaitCursor wait;
    const int count = int(paths.size());
    send(WM_ORV_PROGRESS_RANGE, 0, LPARAM(count));

    // What the workers share read-only is settled here first: the display settings a fresh
    // model reads, the ephemeris folder and the string table.
    CIO().LoadChartDisplaySettings();
    const char houseSystem =
        g_HouseSystem >= 0 && g_HouseSystem < kHouseSystemCount ? kHouseSystemLetters[g_HouseSystem] : 'K';
    CKosmosEx::EphemerisFolderProblem();
    LoadString(0);

    std::vector<FileResult> results(std::size_t(count > 0 ? count : 0));
    std::mutex mutex;
    std::condition_variable ready;
    std::atomic<int> next{0};

    auto work = [&] {
        std::unique_ptr<CKVObjects> shared = oneModel ? MakeModel(houseSystem) : nullptr;
        for (int i = next++; i < count; i = next++) {
            FileResult result;
            try {
                std::unique_ptr<CKVObjects> fresh = oneModel ? nullptr : MakeModel(houseSystem);
                result = ScanFile(paths[i], oneModel ? *shared : *fresh, test);
            } catch (...) {
                // Memory exhausted for the model itself: as a file that raised while read.
                result.outcome = Outcome::Raised;
            }
            {
                std::lock_guard lock(mutex);
                results[std::size_t(i)] = std::move(result);
            }
            // The list waits for its files in turn: it is woken for a batch of them rather than
            // for each (waking it for every file made a search some 7 % slower on one thread and
            // 15 % on eight), and when a thread ends.
            if ((i + 1) % kFilesAWakeUp == 0)
                ready.notify_all();
        }
        // A thread's ephemeris files are its own; they close with it.
        CKosmosEx::CloseEphemeris();
        ready.notify_all();
    };

    int parts = threads > 0 ? threads : int(std::max(1u, std::thread::hardware_concurrency()));
    parts = std::clamp(parts, 1, std::max(count, 1));
    std::vector<std::thread> workers;
    workers.reserve(std::size_t(parts));
    for (int t = 0; t < parts; ++t)
        workers.emplace_back(work);

    // The messages and the list in the order of the files, as each file's turn comes.
    std::vector<StatPerson> found;
    for (int i = 0; i < count; ++i) {
        FileResult result;
        {
            std::unique_lock lock(mutex);
            ready.wait(lock, [&] { return results[std::size_t(i)].outcome != Outcome::Pending; });
            result = std::move(results[std::size_t(i)]);
        }
        if (result.outcome == Outcome::Raised)
            continue;
        send(WM_ORV_PROGRESS_STEP, 0, 0);
        if (result.outcome == Outcome::Tested && result.match)
            found.push_back({result.name, paths[i]});
    }
    for (std::thread& worker : workers)
        worker.join();

    send(WM_ORV_PROGRESS_RANGE, 0, 0);
    send(WM_ORV_PROGRESS_POS, 0, 0);
    return found;
}

namespace {

std::bitset<kBodyCount> BodiesOf(std::initializer_list<int> bodies)
{
    std::bitset<kBodyCount> set;
    for (int body : bodies)
        if (body >= 0 && body < kBodyCount)
            set.set(std::size_t(body));
    return set;
}

std::bitset<kBodyCount> BodiesOf(const std::vector<std::pair<int, int>>& choices)
{
    std::bitset<kBodyCount> set;
    for (const auto& choice : choices)
        set |= BodiesOf({choice.first});
    return set;
}

} // namespace

StatCriterion CStatSearch::AspectTest(int bodyA, int type, int bodyB)
{
    return {[bodyA, type, bodyB](CKVObjects& chart) {
        CKVCalc* calc = chart.GetCalc();
        CKVAspects* aspects = calc ? calc->GetAspects() : nullptr;
        if (!aspects || bodyA < 0 || bodyB < 0 || bodyA >= kBodyCount || bodyB >= kBodyCount)
            return false;
        // The matrix holds both orders; the lower code first, as the lists offer the pair.
        const CKVAspect* aspect = aspects->GetAt(std::min(bodyA, bodyB), std::max(bodyA, bodyB));
        return aspect && aspect->GetType() == type;
    }, BodiesOf({bodyA, bodyB})};
}

StatCriterion CStatSearch::HouseTest(const std::vector<std::pair<int, int>>& choices)
{
    return {[choices](CKVObjects& chart) {
        for (const auto& [body, house] : choices) {
            const CKVPlanet* planet = Chart1Body(chart, body);
            if (!planet || planet->m_House != house)
                return false;
        }
        return true;
    }, BodiesOf(choices)};
}

StatCriterion CStatSearch::SignTest(const std::vector<std::pair<int, int>>& choices)
{
    return {[choices](CKVObjects& chart) {
        for (const auto& [body, sign] : choices) {
            const CKVPlanet* planet = Chart1Body(chart, body);
            if (!planet || planet->m_Sign != sign)
                return false;
        }
        return true;
    }, BodiesOf(choices)};
}
