#pragma once

#include <QHash>
#include <QList>
#include <QSet>

#include <type_traits>
#include <utility>

// Running copies of the app share the settings file, and each keeps lists of
// records with ids in it (the projects, the skills installed in each). A copy
// never stores its own list over the file's: it applies what it changed since
// it last read or stored the list to the list the file holds now. Its
// bookkeeping is one rule: `before` is what its own list was when it last
// read or stored it, and becomes its own list again after each store that
// succeeds (a failed store leaves it, so the next store applies the change
// again).
//
// mergedById gives the list to store: `now` is the file's list, `own` this
// copy's. An entry of `now` that this copy did not know (another copy added
// it) stays, one it knew and no longer has (it removed it) goes, and one it
// changed takes its version; otherwise the file's version stands, also for
// an entry another copy changed. Entries this copy added come last, in its
// order; one it knew that `now` lacks (another copy removed it) stays away.
// One entry per id: the first, in each of the three lists.
template <class Record, class IdOf>
QList<Record> mergedById(const QList<Record>& now, const QList<Record>& before,
                         const QList<Record>& own, IdOf idOf) {
    using Id = std::decay_t<decltype(idOf(std::declval<const Record&>()))>;
    // The first record of an id in each list counts, as for the records this
    // copy added: a later one of the same id is never what gets stored.
    const auto firsts = [&idOf](const QList<Record>& records) {
        QHash<Id, const Record*> byId;
        for (const Record& record : records) {
            const Id id = idOf(record);
            if (!byId.contains(id))
                byId.insert(id, &record);
        }
        return byId;
    };
    const QHash<Id, const Record*> owned = firsts(own);
    const QHash<Id, const Record*> known = firsts(before);
    QList<Record> merged;
    QSet<Id> taken;
    for (const Record& record : now) {
        const Id id = idOf(record);
        const Record* mine = owned.value(id);
        const Record* was = known.value(id);
        if (taken.contains(id) || (was && !mine))
            continue;
        taken.insert(id);
        merged.append(mine && (!was || !(*mine == *was)) ? *mine : record);
    }
    for (const Record& record : own) {
        const Id id = idOf(record);
        if (!taken.contains(id) && !known.contains(id)) {
            taken.insert(id);
            merged.append(record);
        }
    }
    return merged;
}
