#pragma once

#include <QtGlobal>

// Shows the busy cursor while a piece of work on a text of `size` characters
// runs, when the text is large enough for the work to be noticed.
class BusyCursor {
public:
    explicit BusyCursor(qsizetype size);
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool m_shown = false;
};
