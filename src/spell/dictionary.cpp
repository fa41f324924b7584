/*
 * Wraps Hunspell so that callers deal in QString while the library gets bytes in the dictionary's
 * own encoding. The constructor tries each matching folder and keeps the first usable pair of
 * files; if there is none, hunspell_ stays null, knows() answers false and suggestions() is empty.
 * The encoder and decoder carry state between calls, so one object must not be used by two threads
 * at once.
 */
#include "spell/dictionary.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <hunspell.hxx>

namespace wn {

Dictionary::Dictionary(const QString& name) {
    const QStringList dics = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                                       QStringLiteral("hunspell/%1.dic").arg(name));
    for (const QString& dic : dics) {
        const QString aff = QFileInfo(dic).path() + QStringLiteral("/%1.aff").arg(name);
        if (!QFileInfo::exists(aff)) continue;
        auto hunspell = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(),
                                                   QFile::encodeName(dic).constData());
        const QByteArray encoding = QByteArray::fromStdString(hunspell->get_dict_encoding());
        QStringEncoder encoder(encoding.constData());
        QStringDecoder decoder(encoding.constData());
        // An encoding Qt has no converter for makes this copy unusable, so the next folder is
        // tried.
        if (!encoder.isValid() || !decoder.isValid()) continue;
        hunspell_ = std::move(hunspell);
        encoder_ = std::move(encoder);
        decoder_ = std::move(decoder);
        return;
    }
}

// Defined here because unique_ptr needs the complete Hunspell type to delete it, and the header
// only declares it.
Dictionary::~Dictionary() = default;

std::optional<std::string> Dictionary::encoded(const QString& word) {
    // Clears the error an earlier word may have left, which would otherwise make this one fail
    // too.
    encoder_.resetState();
    const QByteArray bytes = encoder_.encode(word);
    if (encoder_.hasError()) return std::nullopt;
    return bytes.toStdString();
}

bool Dictionary::knows(const QString& word) {
    if (!hunspell_) return false;
    const auto bytes = encoded(word);
    return bytes && hunspell_->spell(*bytes);
}

QStringList Dictionary::suggestions(const QString& word) {
    const auto bytes = hunspell_ ? encoded(word) : std::nullopt;
    if (!bytes) return {};
    QStringList out;
    for (const std::string& s : hunspell_->suggest(*bytes)) {
        decoder_.resetState();
        out.append(decoder_.decode(QByteArrayView(s.data(), qsizetype(s.size()))));
    }
    return out;
}

} // namespace wn
