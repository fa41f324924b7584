#pragma once
// The interface thread's working time, for the benchmarks of views: an application that measures the
// processor time its thread spends handling each event (a nested delivery counted within the one around it)
// while `counting`, and counts the paints of one widget meanwhile. Processor time rather than wall time, so
// the work of other threads and programs sharing the processors does not count as the interface thread's.
#include <QApplication>
#include <algorithm>
#include <ctime>

class TimedApplication : public QApplication {
  public:
    using QApplication::QApplication;
    bool counting = false;
    double busy = 0, longest = 0; // ms: all of it, and the longest single event
    const QObject* watched = nullptr;
    int paints = 0; // of `watched`

    bool notify(QObject* receiver, QEvent* event) override {
        if (!counting) return QApplication::notify(receiver, event);
        if (receiver == watched && event->type() == QEvent::Paint) ++paints;
        if (depth_ > 0) return QApplication::notify(receiver, event);
        ++depth_;
        const double start = threadMs();
        const bool done = QApplication::notify(receiver, event);
        const double ms = threadMs() - start;
        --depth_;
        busy += ms;
        longest = std::max(longest, ms);
        return done;
    }

  private:
    static double threadMs() {
        timespec t;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    }

    int depth_ = 0;
};
