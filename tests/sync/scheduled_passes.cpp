/*
 * Hands control back and forth between the test and the pass threads under one lock and one
 * condition. A pass stops in carry before each request; step lets one through and settle blocks
 * the test until no pass runs. The fake is thus used by one thread at a time.
 */
#include "scheduled_passes.h"

#include "drive/drive_config.h"

#include <stdexcept>

using namespace wn;

static constexpr int SETTLE_LIMIT_MS = 10000;

ScheduledPasses::ScheduledPasses(FakeGoogle& google, QString folderId)
    : google_(google), folderId_(std::move(folderId)), token_(google.issueToken()) {}

// The threads use this object's members, the fake and the stores, so all of these must last until
// the passes end.
ScheduledPasses::~ScheduledPasses() {
    for (int i = 0; i < int(passes_.size()); ++i)
        finish(i);
}

// The request as the fake reads it off the network, and its answer as the program's network code reads it.
static HttpRequest asReceived(const DriveCall& call) {
    HttpRequest r;
    r.method = call.method;
    r.path = call.request.url().path();
    r.query = QUrlQuery(call.request.url().query(QUrl::FullyEncoded));
    // Handlers look headers up in lower case, as the network server stores them.
    for (const QByteArray& name : call.request.rawHeaderList())
        r.headers.insert(name.toLower(), call.request.rawHeader(name));
    r.body = call.body;
    return r;
}

DriveReply ScheduledPasses::carry(Pass& pass, const DriveCall& call) {
    QMutexLocker hold(&lock_);
    pass.state = State::Waiting;
    changed_.wakeAll();
    // wakeAll wakes the other passes too, so each checks its own state again. The wait releases
    // the lock meanwhile.
    while (pass.state != State::Let)
        changed_.wait(&lock_);
    // The test waits until this pass reaches its next request: the fake is this thread's alone meanwhile.
    const HttpResponse answer = google_.answer(asReceived(call));
    pass.state = State::Running;
    return DriveReply{answer.status, answer.body, {}};
}

int ScheduledPasses::start(DocumentStore& store, bool documents, qint64 now) {
    // Held by pointer so that a pass stays in place for its thread when the vector grows.
    passes_.push_back(std::make_unique<Pass>());
    Pass* p = passes_.back().get();
    const DriveConfig config{
        "123-abc.apps.example", google_.authUrl(), google_.tokenUrl(), google_.apiUrl(), {}};
    p->thread.reset(QThread::create([this, p, &store, config, documents, now] {
        Ended ended;
        // An exception leaving the thread would end the program, so it is kept as text.
        try {
            SyncDrive drive(config, token_, DRIVE_REQUEST_TIMEOUT_MS, folderId_);
            drive.carryThrough([this, p](const DriveCall& call) { return carry(*p, call); });
            ended.result = runSyncPass(
                store, drive, documents, [](const QString&) {}, [now] { return now; });
        } catch (const std::exception& e) {
            ended.error = QString::fromUtf8(e.what());
        }
        QMutexLocker hold(&lock_);
        p->ended = ended;
        p->state = State::Ended;
        changed_.wakeAll();
    }));
    p->thread->start();
    QMutexLocker hold(&lock_);
    settle();
    return int(passes_.size()) - 1;
}

void ScheduledPasses::settle() {
    // A pass let through but not yet awake counts as running; otherwise step could return before
    // its request was answered.
    const auto running = [this] {
        return std::any_of(passes_.begin(), passes_.end(), [](const auto& p) {
            return p->state == State::Running || p->state == State::Let;
        });
    };
    while (running())
        if (!changed_.wait(&lock_, SETTLE_LIMIT_MS) && running())
            throw std::runtime_error("a sync pass neither asked Drive for anything nor ended");
}

bool ScheduledPasses::waiting(int pass) {
    QMutexLocker hold(&lock_);
    return passes_.at(pass)->state == State::Waiting;
}

void ScheduledPasses::step(int pass) {
    QMutexLocker hold(&lock_);
    Pass& p = *passes_.at(pass);
    if (p.state != State::Waiting) throw std::logic_error("that pass waits at no request");
    p.state = State::Let;
    changed_.wakeAll();
    settle();
}

ScheduledPasses::Ended ScheduledPasses::finish(int pass) {
    while (waiting(pass))
        step(pass);
    // The state turns to Ended shortly before the thread itself finishes. Once joined, the result
    // can be read without the lock, and finishing again returns the same one.
    passes_.at(pass)->thread->wait();
    return passes_.at(pass)->ended;
}
