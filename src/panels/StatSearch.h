#pragma once

#include "model/Globals.h"
#include "platform/gui/WinTypes.h"

#include <QString>
#include <QStringList>

#include <bitset>
#include <functional>
#include <vector>

class CKVObjects;

// One listed person of the statistics: the name as the lists show it and the chart file it came
// from, so that namesakes stay apart.
struct StatPerson
{
    QString name;
    QString path;
    bool operator==(const StatPerson&) const = default;
};

// The test of one loaded and calculated chart and the bodies it reads: only those (and Sun to
// Pluto, without which there is no chart) are calculated. The test runs on worker threads: it
// may only read the model it is given and what it captured.
struct StatCriterion
{
    std::function<bool(CKVObjects& chart)> test;
    std::bitset<kBodyCount> bodies;
};

// Where the search sends its progress messages (9998 range, 9997 step, 9999 position).
using StatMessageSink = std::function<void(UINT message, WPARAM wParam, LPARAM lParam)>;

// The search loops of the statistics views: every file is read (magic, then the model),
// calculated as a natal chart and tested. A file that cannot be opened counts one progress step
// and is not tested; one that raises while it is read is skipped without a step; one whose
// calculation fails counts its step and is not tested. The files are worked on several threads,
// each with its own models and ephemeris state; the messages and the matches come out in the
// order of the paths, as one loop over them would give them.
class CStatSearch
{
public:
    // Searches the files in order; a fresh model per file.
    static std::vector<StatPerson> SearchAll(const QStringList& paths, const StatCriterion& test,
                                             const StatMessageSink& send, int threads = 0);
    // Re-tests the persons already listed, each on its own chart file; one model per thread
    // serves all the files it reads. An empty path counts as a file that cannot be opened.
    static std::vector<StatPerson> SearchResults(const std::vector<StatPerson>& persons, const StatCriterion& test,
                                                 const StatMessageSink& send, int threads = 0);

    // The criteria of the three views.
    static StatCriterion AspectTest(int bodyA, int type, int bodyB);
    // Pairs of body code and house (sign) index; an empty list matches every chart.
    static StatCriterion HouseTest(const std::vector<std::pair<int, int>>& choices);
    static StatCriterion SignTest(const std::vector<std::pair<int, int>>& choices);

private:
    static std::vector<StatPerson> Run(const QStringList& paths, bool oneModel, const StatCriterion& test,
                                       const StatMessageSink& send, int threads);
};
