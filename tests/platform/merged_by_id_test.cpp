#include "platform/merged_by_id.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// A record is written "a1": its id is the letter, its version the rest.
QString idOf(const QString& record) {
    return record.left(1);
}

} // namespace

// What another copy stored since this one last read or stored the list (`now`
// against `before`) and what this copy changed since (`own` against `before`)
// both reach the list that is stored; where both changed one record, this
// copy's change is the one it stores.
TEST(MergedById, KeepsWhatEachCopyChangedSinceThisOneLastStored) {
    struct Case {
        const char* what;
        QStringList now;
        QStringList before;
        QStringList own;
        QStringList merged;
    };
    const Case cases[] = {
        {"another copy added one", {"a1", "b1"}, {"a1"}, {"a1"}, {"a1", "b1"}},
        {"this copy removed one", {"a1", "b1"}, {"a1", "b1"}, {"a1"}, {"a1"}},
        {"this copy changed one", {"a1", "b1"}, {"a1", "b1"}, {"a1", "b2"}, {"a1", "b2"}},
        {"only another copy changed one", {"a1", "b3"}, {"a1", "b1"}, {"a1", "b1"}, {"a1", "b3"}},
        {"both changed one", {"a3"}, {"a1"}, {"a2"}, {"a2"}},
        {"both removed one", {"a1"}, {"a1", "b1"}, {"a1"}, {"a1"}},
        {"another copy removed one this copy kept", {"a1"}, {"a1", "b1"}, {"a1", "b1"}, {"a1"}},
        {"another copy removed one this copy changed", {"a1"}, {"a1", "b1"}, {"a1", "b2"}, {"a1"}},
        {"this copy removed one another copy changed", {"a1", "b3"}, {"a1", "b1"}, {"a1"}, {"a1"}},
        {"this copy added one", {"a1"}, {"a1"}, {"c1", "a1"}, {"a1", "c1"}},
        {"both added the same id", {"a1", "c5"}, {"a1"}, {"a1", "c1"}, {"a1", "c1"}},
        {"the file's order, then what this copy added in its order",
         {"b1", "a1"},
         {"a1", "b1"},
         {"a1", "b1", "d1", "c1"},
         {"b1", "a1", "d1", "c1"}},
        {"nothing known yet", {"a1"}, {}, {"b1"}, {"a1", "b1"}},
        {"an empty file", {}, {"a1"}, {"a1", "b1"}, {"b1"}},
        {"an id twice in the file", {"a1", "b1", "a2"}, {"a1", "b1"}, {"a1", "b1"}, {"a1", "b1"}},
        {"an id twice in what this copy added", {}, {}, {"c1", "c2"}, {"c1"}},
        {"an id twice in what this copy changed", {"a1"}, {"a1"}, {"a2", "a3"}, {"a2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(mergedById(c.now, c.before, c.own, idOf), c.merged);
    }
}
