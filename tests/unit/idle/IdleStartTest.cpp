/*
 * Plays sequences of idle monitor events against IdleStart and checks the step it asks for after
 * each one, then checks how IdleCommand reads its command line. A watch is asked for when the
 * monitor appears, counts once the answer to that very request has come, and starts a show when it
 * fires while none runs. Requests are told apart by the number request() gives, so that an answer
 * meant for a monitor that has since gone cannot be taken for a current one.
 */
#include "core/idle/IdleStart.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using testsupport::PrintTo;
using Step = IdleStart::Step;

// What the idle watcher hears, in order, and the step each one asks for.
struct Event {
    enum Kind {
        Appeared,
        Vanished,
        Added,     // the answer to the latest request for a watch
        AddedLate, // the answer to the request before it
        Fired,
        ShowEnded,
    } kind;
    // The monitor's id for the watch, read for Added, AddedLate and Fired; the other kinds leave
    // it at 0.
    quint32 watch = 0;
    // Vanished, Added, AddedLate and ShowEnded return no step, so rows of these kinds must leave
    // this at Nothing.
    Step expected = Step::Nothing;
};

struct Case {
    const char* name;
    std::vector<Event> events;
};

// Each case starts with a fresh IdleStart. In MonitorCameBackIsWatchedAgain watch 7 dies with the
// monitor: its firing asks for nothing, neither while the monitor is gone nor after the new watch
// 1 is added, and only the firing of 1 starts the show.
const Case kCases[] = {
    {"FiredWhileIdleStartsTheShow",
     {{Event::Appeared, 0, Step::AddWatch}, {Event::Added, 7}, {Event::Fired, 7, Step::StartShow}}},
    {"FiredWhileAShowRunsStartsNothing",
     {{Event::Appeared, 0, Step::AddWatch}, {Event::Added, 7}, {Event::Fired, 7, Step::StartShow}, {Event::Fired, 7},
      {Event::Fired, 7}}},
    {"ShowEndedMayStartAgain",
     {{Event::Appeared, 0, Step::AddWatch}, {Event::Added, 7}, {Event::Fired, 7, Step::StartShow}, {Event::ShowEnded},
      {Event::Fired, 7, Step::StartShow}}},
    {"MonitorCameBackIsWatchedAgain",
     {{Event::Appeared, 0, Step::AddWatch}, {Event::Added, 7}, {Event::Vanished}, {Event::Fired, 7},
      {Event::Appeared, 0, Step::AddWatch}, {Event::Added, 1}, {Event::Fired, 7}, {Event::Fired, 1, Step::StartShow}}},
    {"AShowStartedBeforeTheMonitorCameBackStillCounts",
     {{Event::Appeared, 0, Step::AddWatch}, {Event::Added, 7}, {Event::Fired, 7, Step::StartShow}, {Event::Vanished},
      {Event::Appeared, 0, Step::AddWatch}, {Event::Added, 1}, {Event::Fired, 1}, {Event::ShowEnded},
      {Event::Fired, 1, Step::StartShow}}},
    {"NothingStartsBeforeTheWatchIsAdded", {{Event::Fired, 1}, {Event::Appeared, 0, Step::AddWatch}, {Event::Fired, 1}}},
    {"AnotherWatchStartsNothing", {{Event::Appeared, 0, Step::AddWatch}, {Event::Added, 7}, {Event::Fired, 8}}},
    {"ToldTwiceTheMonitorIsAskedOnce", {{Event::Appeared, 0, Step::AddWatch}, {Event::Appeared}, {Event::Added, 7},
                                        {Event::Fired, 7, Step::StartShow}}},
    {"AnAnswerOfAMonitorGoneSinceIsVoid",
     {{Event::Appeared, 0, Step::AddWatch}, {Event::Vanished}, {Event::Appeared, 0, Step::AddWatch},
      {Event::AddedLate, 7}, {Event::Fired, 7}, {Event::Added, 9}, {Event::Fired, 9, Step::StartShow}}},
    {"AnAnswerAfterTheMonitorWentIsVoid",
     {{Event::Appeared, 0, Step::AddWatch}, {Event::Vanished}, {Event::Added, 7}, {Event::Fired, 7}}},
};

class IdleStartTest : public testing::TestWithParam<Case> {};

TEST_P(IdleStartTest, EachEventAsksForItsStep)
{
    IdleStart decisions;
    std::vector<int> requests;
    int index = 0;
    for (const Event& event : GetParam().events) {
        Step step = Step::Nothing;
        switch (event.kind) {
        case Event::Appeared:
            step = decisions.monitorAppeared();
            // The number is taken at once, while it still belongs to this appearance. A second
            // Appeared without a Vanished between gives Nothing and so adds no request.
            if (step == Step::AddWatch)
                requests.push_back(decisions.request());
            break;
        case Event::Vanished:
            decisions.monitorVanished();
            break;
        case Event::Added:
        case Event::AddedLate: {
            // Counted from the end: after two appearances Added answers the second request and
            // AddedLate the first, whose monitor has vanished since.
            const size_t back = event.kind == Event::Added ? 1 : 2;
            // Guards the index below: the sizes are unsigned, so a difference below zero would
            // wrap to a huge one.
            ASSERT_GE(requests.size(), back) << "a case answers a request never made";
            decisions.watchAdded(requests[requests.size() - back], event.watch);
            break;
        }
        case Event::Fired:
            step = decisions.watchFired(event.watch);
            break;
        case Event::ShowEnded:
            decisions.showEnded();
            break;
        }
        EXPECT_EQ(int(step), int(event.expected)) << "event " << index;
        ++index;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, IdleStartTest, testing::ValuesIn(kCases), CaseName{});

struct CommandCase {
    const char* name;
    QStringList arguments;
    quint64 idleMs; // 0: refused
    QStringList programArguments;
};

// Seconds run from 1 to 86400, a day, and come out as milliseconds: 86400 * 1000 = 86400000.
// Signs, fractions and blanks are refused rather than skipped, and so is a number too long for 64
// bits. Empty arguments after the program are kept.
const CommandCase kCommands[] = {
    {"OneSecond", {"1", "/opt/pbv/pausenbrotvertauscher", "/s"}, 1000, {"/s"}},
    {"ADay", {"86400", "prog"}, 86400000, {}},
    {"ArgumentsPassedOn", {"300", "prog", "/s", "", "zwei Wörter"}, 300000, {"/s", "", "zwei Wörter"}},
    {"Zero", {"0", "prog"}, 0, {}},
    {"MoreThanADay", {"86401", "prog"}, 0, {}},
    {"Huge", {"99999999999999999999999", "prog"}, 0, {}},
    {"Negative", {"-5", "prog"}, 0, {}},
    {"Signed", {"+5", "prog"}, 0, {}},
    {"Fraction", {"1.5", "prog"}, 0, {}},
    {"Blank", {" 5", "prog"}, 0, {}},
    {"NoNumber", {"fünf", "prog"}, 0, {}},
    {"NoProgram", {"5"}, 0, {}},
    {"EmptyProgram", {"5", ""}, 0, {}},
    {"Nothing", {}, 0, {}},
};

class IdleCommandTest : public testing::TestWithParam<CommandCase> {};

TEST_P(IdleCommandTest, SecondsAndProgramOrRefused)
{
    const CommandCase& row = GetParam();
    const std::optional<IdleCommand> command = IdleCommand::parse(row.arguments);
    // A refused row ends here, since there is no command to look into and its list may be too
    // short for at(1) below.
    if (row.idleMs == 0) {
        EXPECT_FALSE(command.has_value());
        return;
    }
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(command->idleMs, row.idleMs);
    EXPECT_EQ(command->program, row.arguments.at(1));
    EXPECT_EQ(command->arguments, row.programArguments);
}

INSTANTIATE_TEST_SUITE_P(Cases, IdleCommandTest, testing::ValuesIn(kCommands), CaseName{});

} // namespace
