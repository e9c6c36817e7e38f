#pragma once

#include "core/startup/StartPlan.h"

#include <QString>

// One running copy per user session. A copy holds a lock from before it
// creates its windows until it ends; the kernel releases it when the process
// ends in any way, so a crashed copy never blocks the next start, and taking
// it is atomic, so of two copies started together only one runs.
class SingleInstance {
public:
    explicit SingleInstance(SessionPlace session);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // False when another copy holds the lock.
    bool acquire();
    void release();

private:
    SessionPlace session_;
    int fd_ = -1;
};
