/*
 * Turns the settings record into JSON and back. Reading first lays the stored object over the
 * defaults with mergeSettings, then copies each known key into a Settings, so a partial record
 * still gives a complete result. SETTINGS_SECTIONS decides which keys merge field by field. An
 * absent phrase list stands for the built-in phrases, a rule that the merge, the reader and
 * stampPhrases all follow.
 */
#include "model/settings.h"

#include "model/catalogues.h"
#include "model/json.h"

#include <QJsonArray>

namespace wn {

using namespace json;

// The time is written as a double, which holds whole numbers exactly up to 2^53.
QJsonObject CustomFont::toJson() const {
    return {{"id", id},
            {"addedAt", double(addedAt)},
            {"label", label},
            {"cssFamily", cssFamily},
            {"regularUrl", regularUrl},
            {"boldUrl", orNull(boldUrl)},
            {"exportsAsSans", exportsAsSans}};
}

CustomFont CustomFont::fromJson(const QJsonObject& o) {
    CustomFont f;
    f.id = str(o, "id");
    f.addedAt = time(o, "addedAt");
    f.label = str(o, "label");
    f.cssFamily = str(o, "cssFamily");
    f.regularUrl = str(o, "regularUrl");
    f.boldUrl = nullableStr(o, "boldUrl");
    f.exportsAsSans = flag(o, "exportsAsSans");
    return f;
}

// A static inside the function is built on first use, so other static initialisers can call this
// safely in any order. customFonts is left out on purpose of the merge: a list is replaced, not
// combined.
const QStringList& SETTINGS_SECTIONS() {
    static const QStringList list = {"appearance", "documents", "typing", "audio", "marking", "export", "backup"};
    return list;
}

// An unset time is written as null rather than left out, so merging this output over an older
// record clears the older time.
static QJsonValue optionalTimeValue(const std::optional<qint64>& t) {
    return t ? QJsonValue(double(*t)) : QJsonValue(QJsonValue::Null);
}

// Writes each section in full, defaults included. A new field must be added both here and in
// fromJson, or it is lost on the next save and load.
QJsonObject Settings::toJson() const {
    QJsonArray fonts;
    for (const CustomFont& f : customFonts) fonts.append(f.toJson());
    QJsonObject o{
        {"id", id},
        {"appearance", QJsonObject{{"theme", appearance.theme}}},
        {"documents", QJsonObject{{"dateStamp", documents.dateStamp},
                                  {"timeStamp", documents.timeStamp},
                                  {"defaultPaper", documents.defaultPaper},
                                  {"defaultSizeId", documents.defaultSizeId},
                                  {"noteView", documents.noteView},
                                  {"studentName", documents.studentName}}},
        {"typing", QJsonObject{{"colour", typing.colour},
                               {"fontFamily", typing.fontFamily},
                               {"size", typing.size},
                               {"spellcheck", typing.spellcheck}}},
        {"audio", QJsonObject{{"autoTranscribe", audio.autoTranscribe}}},
        {"marking", QJsonObject{{"comments", marking.comments ? QJsonValue(toArray(*marking.comments))
                                                              : QJsonValue(QJsonValue::Null)},
                                {"answerKeyId", orNull(marking.answerKeyId)}}},
        {"export", QJsonObject{{"watermark", exporting.watermark}}},
        {"backup", QJsonObject{{"autoDrive", backup.autoDrive},
                               {"lastBackupAt", optionalTimeValue(backup.lastBackupAt)},
                               {"syncDocuments", backup.syncDocuments},
                               {"lastSyncAt", optionalTimeValue(backup.lastSyncAt)}}},
        {"customFonts", fonts},
    };
    // Unlike the backup times, an unset updatedAt has no key at all, so merging this output leaves
    // the base's value standing.
    if (updatedAt) o.insert("updatedAt", double(*updatedAt));
    return o;
}

Settings Settings::fromJson(const QJsonObject& stored) {
    const Settings defaults;
    // The merge fills in missing keys, but a key stored as null still replaces its default. That
    // is why the defaults are passed again as fallbacks below: a "typing" stored as null reads as
    // an empty object, and each field then asks for its fallback. Keys that Settings has no field
    // for are not carried over.
    const QJsonObject o = mergeSettings(defaults.toJson(), stored);
    Settings s;
    s.id = str(o, "id", defaults.id);
    s.updatedAt = optionalTime(o, "updatedAt");
    const QJsonObject a = o.value("appearance").toObject();
    s.appearance.theme = str(a, "theme", defaults.appearance.theme);
    const QJsonObject d = o.value("documents").toObject();
    s.documents.dateStamp = str(d, "dateStamp", defaults.documents.dateStamp);
    s.documents.timeStamp = str(d, "timeStamp", defaults.documents.timeStamp);
    s.documents.defaultPaper = str(d, "defaultPaper", defaults.documents.defaultPaper);
    s.documents.defaultSizeId = str(d, "defaultSizeId", defaults.documents.defaultSizeId);
    s.documents.noteView = str(d, "noteView", defaults.documents.noteView);
    s.documents.studentName = str(d, "studentName");
    const QJsonObject t = o.value("typing").toObject();
    s.typing.colour = str(t, "colour", defaults.typing.colour);
    s.typing.fontFamily = str(t, "fontFamily", defaults.typing.fontFamily);
    s.typing.size = num(t, "size", defaults.typing.size);
    s.typing.spellcheck = flag(t, "spellcheck", defaults.typing.spellcheck);
    s.audio.autoTranscribe = flag(o.value("audio").toObject(), "autoTranscribe");
    const QJsonObject m = o.value("marking").toObject();
    // Anything but an array leaves comments unset, which means the built-in phrases. An empty
    // array never gets this far, as the merge has turned it into null.
    if (m.value("comments").isArray()) s.marking.comments = strings(m, "comments");
    s.marking.answerKeyId = nullableStr(m, "answerKeyId");
    // The member cannot share the JSON key's name because export is a C++ keyword.
    s.exporting.watermark = flag(o.value("export").toObject(), "watermark", defaults.exporting.watermark);
    const QJsonObject b = o.value("backup").toObject();
    s.backup.autoDrive = str(b, "autoDrive", defaults.backup.autoDrive);
    s.backup.lastBackupAt = optionalTime(b, "lastBackupAt");
    s.backup.syncDocuments = flag(b, "syncDocuments");
    s.backup.lastSyncAt = optionalTime(b, "lastSyncAt");
    for (const QJsonValue& v : o.value("customFonts").toArray()) s.customFonts.append(CustomFont::fromJson(v.toObject()));
    return s;
}

Settings defaultSettings() { return Settings(); }

// With typing {size 11, spellcheck true} in the base and {size 14} in the patch, the result has
// size 14 and spellcheck true. Objects nested inside a section are replaced whole.
QJsonObject mergeSettings(const QJsonObject& base, const QJsonObject& patch) {
    QJsonObject out = base;
    for (auto it = patch.begin(); it != patch.end(); ++it) {
        if (SETTINGS_SECTIONS().contains(it.key()) && it.value().isObject()) {
            // A section that is missing from the base, or is not an object there, starts out
            // empty.
            QJsonObject section = out.value(it.key()).toObject();
            const QJsonObject incoming = it.value().toObject();
            for (auto kv = incoming.begin(); kv != incoming.end(); ++kv) section.insert(kv.key(), kv.value());
            out.insert(it.key(), section);
        } else {
            // Also taken when a section's patch is not an object, which then overwrites the whole
            // section. A patch that adds a font must carry the full customFonts list.
            out.insert(it.key(), it.value());
        }
    }
    // An empty list of stamp phrases is stored as null: the built-in phrases.
    QJsonObject marking = out.value("marking").toObject();
    // Tests the merged result, so an empty list that came from the base is caught as well.
    if (marking.value("comments").isArray() && marking.value("comments").toArray().isEmpty()) {
        marking.insert("comments", QJsonValue::Null);
        // marking is a copy, so the change has to be put back.
        out.insert("marking", marking);
    }
    return out;
}

QStringList stampPhrases(const Settings& settings) {
    // The emptiness test matters for a Settings filled in memory, whose empty list has not been
    // through mergeSettings.
    if (settings.marking.comments && !settings.marking.comments->isEmpty()) return *settings.marking.comments;
    return STAMP_PRESETS();
}

} // namespace wn
