#pragma once
// Sync passes of several devices, each on a thread of its own, whose requests go straight to the fake Google
// and wait there until the test lets one through: the test decides the exact order in which the passes'
// requests take effect on Drive, and what a device's user does between them.
#include "fake_google.h"
#include "sync/sync_pass.h"

#include <QMutex>
#include <QThread>
#include <QWaitCondition>
#include <memory>
#include <vector>

class ScheduledPasses {
  public:
    struct Ended {
        wn::SyncResult result;
        QString error; // empty when the pass succeeded
    };

    // The passes use the sync folder `folderId`, which the fake already holds.
    ScheduledPasses(FakeGoogle& google, QString folderId);
    // Lets the passes still under way run to their ends.
    ~ScheduledPasses();

    // Starts a pass over `store` (documents too when `documents`), with `now` as its clock; it runs up to its
    // first request. Returns the pass's number.
    int start(wn::DocumentStore& store, bool documents, qint64 now);
    // Whether the pass waits at a request rather than having ended.
    bool waiting(int pass);
    // Lets the pass's waiting request through, then waits until the pass reaches its next request or its end.
    void step(int pass);
    // Steps the pass to its end.
    Ended finish(int pass);
    // A whole pass on its own.
    Ended run(wn::DocumentStore& store, bool documents, qint64 now) {
        return finish(start(store, documents, now));
    }

  private:
    enum class State { Running, Waiting, Let, Ended };
    struct Pass {
        State state = State::Running;
        std::unique_ptr<QThread> thread;
        Ended ended;
    };
    wn::DriveReply carry(Pass& pass, const wn::DriveCall& call);
    void settle(); // waits, holding lock_, until no pass runs

    FakeGoogle& google_;
    QString folderId_;
    QString token_;
    QMutex lock_;
    QWaitCondition changed_;
    std::vector<std::unique_ptr<Pass>> passes_;
};
