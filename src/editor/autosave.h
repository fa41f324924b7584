#pragma once
// Writes the open document 500 ms after its last change, through the lock-respecting save, and tells the
// header how that went: "Saving…", "Saved", "Saved · {n} answer(s)" or "Not saved". A pending change is
// written at once, without waiting for its timer, when the document closes or the window hides or closes.
//
// The writing is done by a thread of the autosave's own, so the interface never waits for it while the
// student types: the interface thread only takes a copy of the document (its pages are shared, not copied)
// and hands it over. Writes happen in the order handed; a copy handed while another is being written replaces
// any copy still waiting, so only the latest state is written. How a write went is told back on the interface
// thread.
#include <QObject>
#include <QTimer>
#include <memory>

namespace wn {

class DocumentStore;
struct Document;

inline constexpr int AUTOSAVE_MS = 500;

class Autosave : public QObject {
    Q_OBJECT
  public:
    explicit Autosave(DocumentStore& store, QObject* parent = nullptr);
    // Waits for every write handed over; says nothing about them.
    ~Autosave() override;

    // The open document, edited in place by the editor; null when none is open. Writes a pending change of
    // the previous one first, and waits for it.
    void setDocument(Document* doc);
    // A change was made: "Saving…", and the one timer starts again.
    void queue();
    // Hands a pending change to the writer and waits until it and every write before it are stored; the
    // header says how the last one went when this returns. A failure is only logged.
    void flush();
    bool pending() const { return timer_.isActive(); }

    // "Saved · 1 answer", "Saved · {n} answers", or "Saved" when nothing is answered.
    static QString savedText(int answers);

  signals:
    // `style` is "busy" while a write is pending, "error" after a failure, else empty.
    void stateChanged(const QString& text, const QString& style);
    // A write failed; the message is for a notification.
    void failed(const QString& message);

  private:
    class Writer;

    // Gives the writer a copy of the document as it is now; `report` when a failure is to be notified.
    void hand(bool report);
    // Tells the header, and the open document's record, how the finished writes went.
    void report();

    Document* doc_ = nullptr;
    QTimer timer_;
    quint64 handed_ = 0; // copies handed to the writer; only the newest one's outcome is shown
    std::unique_ptr<Writer> writer_;
};

} // namespace wn
