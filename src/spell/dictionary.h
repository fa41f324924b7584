#pragma once
// One Hunspell dictionary, spoken to in the encoding its .aff file declares (its SET line).
#include <QStringConverter>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>

class Hunspell;

namespace wn {

class Dictionary {
  public:
    // Loads `name`.aff and `name`.dic (e.g. "en_GB") from the first "hunspell" folder among the standard data
    // folders ($XDG_DATA_HOME, then $XDG_DATA_DIRS: /usr/local/share, /usr/share) that holds both.
    explicit Dictionary(const QString& name);
    ~Dictionary();
    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;

    bool isLoaded() const { return hunspell_ != nullptr; }
    // Whether the dictionary knows `word`; never for a word its encoding cannot write.
    bool knows(const QString& word);
    QStringList suggestions(const QString& word);

  private:
    // `word` in the dictionary's encoding, or nothing when the encoding cannot write it.
    std::optional<std::string> encoded(const QString& word);

    std::unique_ptr<Hunspell> hunspell_;
    QStringEncoder encoder_;
    QStringDecoder decoder_;
};

} // namespace wn
