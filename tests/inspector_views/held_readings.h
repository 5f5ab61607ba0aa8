#pragma once

#include <QSemaphore>
#include <QThreadPool>

#include <utility>

// Holds the pane's reading thread until released, so that a reading begun
// meanwhile waits: what the pane shows until then, it read on the UI thread or
// not at all.
class HeldReadings {
public:
    explicit HeldReadings(QThreadPool* pool)
        : m_pool(pool) {
        m_pool->start([this] {
            m_started.release();
            m_gate.acquire();
        });
        m_started.acquire();
    }
    ~HeldReadings() {
        release();
        m_pool->waitForDone();
    }
    HeldReadings(const HeldReadings&) = delete;
    HeldReadings& operator=(const HeldReadings&) = delete;

    void release() {
        if (!std::exchange(m_released, true))
            m_gate.release();
    }

private:
    QThreadPool* m_pool;
    QSemaphore m_started;
    QSemaphore m_gate;
    bool m_released = false;
};
