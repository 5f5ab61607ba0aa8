#pragma once

#include <QList>

// What a list of rows shows now, to tell whether a refresh changes anything:
// a long outline that stays the same while the user types a word costs one
// comparison instead of a pass over every row.
template <class Entry> class ShownList {
public:
    // True, and remembers `entries`, when they differ from what is shown.
    bool changes(const QList<Entry>& entries) {
        if (m_known && entries == m_entries)
            return false;
        m_entries = entries;
        m_known = true;
        return true;
    }

private:
    QList<Entry> m_entries;
    bool m_known = false;
};
