#pragma once
// Writes the open document 500 ms after its last change, through the lock-respecting save, and tells the
// header how that went: "Saving…", "Saved", "Saved · {n} answer(s)" or "Not saved". A pending change is
// written at once, without waiting for its timer, when the document closes or the window hides or closes.
#include <QObject>
#include <QTimer>

namespace wn {

class DocumentStore;
struct Document;

inline constexpr int AUTOSAVE_MS = 500;

class Autosave : public QObject {
    Q_OBJECT
  public:
    explicit Autosave(DocumentStore& store, QObject* parent = nullptr);

    // The open document, edited in place by the editor; null when none is open. Writes a pending change of
    // the previous one first.
    void setDocument(Document* doc);
    // A change was made: "Saving…", and the one timer starts again.
    void queue();
    // Writes a pending change now; a failure is only logged.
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
    bool write(bool report);

    DocumentStore& store_;
    Document* doc_ = nullptr;
    QTimer timer_;
};

} // namespace wn
