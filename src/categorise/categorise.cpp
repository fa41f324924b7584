#include "categorise/categorise.h"

#include "categorise/language.h"
#include "categorise/text_runs.h"
#include "categorise/vocabulary.h"
#include "model/catalogues.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace wn {

namespace {

constexpr int FILE_NAME_WEIGHT = 4;
constexpr int TITLE_WEIGHT = 3;
constexpr int BODY_WEIGHT = 1;
constexpr int LEARNED_WEIGHT = 6;
constexpr qsizetype BODY_SAMPLE = 6000;
constexpr int HIGH_SCORE = 6;
constexpr double HIGH_MARGIN = 1.5;
// A clear winner rests on at least this many different words, phrases or learned tokens: one word, however
// often it appears, may be a stray one ("Reflection Sheet" is no Physics paper).
constexpr qsizetype HIGH_EVIDENCE = 2;
// A passage this long with no subject words reads as a comprehension paper.
constexpr int COMPREHENSION_WORDS = 120;

struct Score {
    QString name;
    int points = 0;
    QSet<QString> evidence; // the distinct words, phrases and learned tokens that scored
};

// Scores in the order the names first scored, so that ties rank by it.
class Scoreboard {
  public:
    void add(const QString& name, int points, const QString& evidence) {
        auto it = index_.constFind(name);
        if (it == index_.constEnd()) {
            it = index_.insert(name, scores_.size());
            scores_.append({name});
        }
        Score& score = scores_[*it];
        score.points += points;
        score.evidence.insert(evidence);
    }

    QVector<Score> ranked() const {
        QVector<Score> list = scores_;
        std::stable_sort(list.begin(), list.end(),
                         [](const Score& a, const Score& b) { return a.points > b.points; });
        return list;
    }

  private:
    QVector<Score> scores_;
    QHash<QString, qsizetype> index_;
};

// Each distinct word counts once per source; then each phrase found in the source.
void scoreSource(Scoreboard& board, const QString& source, int weight) {
    const QString lowered = source.toLower();
    QSet<QString> seen;
    for (const QString& word : text::lowerAsciiWords(lowered, 3)) {
        if (seen.contains(word)) continue;
        seen.insert(word);
        if (STOPWORDS.contains(word)) continue;
        for (int subject : subjectsHolding(word))
            board.add(SUBJECTS[subject].name, weight, word);
    }
    for (const SubjectPhrase& p : PHRASES)
        if (lowered.contains(p.phrase)) board.add(p.subject, weight, p.phrase);
}

void scoreLearned(Scoreboard& board, const QString& fileName, const QString& title,
                  const QMap<QString, QStringList>& learned) {
    const QString haystack = text::spaceOutSeparators((fileName + QLatin1Char(' ') + title).toLower());
    for (auto it = learned.constBegin(); it != learned.constEnd(); ++it)
        for (const QString& token : it.value())
            // A blank token would be found in every name and file everything under this category.
            if (!token.trimmed().isEmpty() && haystack.contains(token))
                board.add(it.key(), LEARNED_WEIGHT, token);
}

} // namespace

SubjectGuess categorise(const QString& fileName, const QString& title, const QString& body,
                        const QMap<QString, QStringList>& learned) {
    Scoreboard board;
    scoreSource(board, text::spaceOutSeparators(fileName), FILE_NAME_WEIGHT);
    scoreSource(board, title, TITLE_WEIGHT);
    scoreSource(board, text::leftCodePoints(body, BODY_SAMPLE), BODY_WEIGHT);
    scoreLearned(board, fileName, title, learned);

    const QVector<Score> ranked = board.ranked();
    const bool weak = ranked.isEmpty() || ranked.first().points < CONFIDENCE_FLOOR;
    if (weak && countWords(body) >= COMPREHENSION_WORDS) {
        const QString language = detectLanguage(body);
        if (language == Language::BahasaMelayu || language == Language::English)
            return {language, Confidence::Low};
    }
    if (weak) return {UNSORTED, Confidence::None};

    const Score& top = ranked.first();
    const int runnerUp = ranked.size() > 1 ? ranked.at(1).points : 0;
    const bool clear = top.points >= HIGH_SCORE && top.points > HIGH_MARGIN * runnerUp &&
                       top.evidence.size() >= HIGH_EVIDENCE;
    return {top.name, clear ? Confidence::High : Confidence::Low};
}

} // namespace wn
