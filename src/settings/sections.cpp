/*
 * Keeps the ordered list of settings sections and picks the function that builds the page for an
 * id. Both tables are created on first use and shared by later calls. Only the id joins them, so a
 * new section needs an entry in each; without a builder its navigation entry would open the
 * Appearance page.
 */
#include "settings/sections.h"

#include "settings/section_page.h"

#include <functional>

namespace wn {

const QVector<SettingsSection>& settingsSections() {
    // Entries of one group must stand together, because the navigation starts a heading whenever
    // the group differs from the entry before. With "typing" moved behind "backup", Documents and
    // Data would each get two headings.
    static const QVector<SettingsSection> list = {
        {"Appearance", "appearance", "Appearance"}, {"Appearance", "subjects", "Subjects"},
        {"Documents", "documents", "New documents"}, {"Documents", "typing", "Typing"},
        {"Documents", "audio", "Audio"},           {"Data", "backup", "Accounts & backup"},
        {"Data", "deleted", "Recently deleted"},   {"Data", "storage", "Storage"},
        {"Wispel", "marking", "Marking"},          {"Wispel", "help", "Help & FAQ"},
        {"Wispel", "news", "What's new"},          {"Wispel", "legal", "Legal"},
        {"Wispel", "about", "About"},
    };
    return list;
}

SectionPage* buildSection(const QString& id, SectionContext& ctx) {
    static const QHash<QString, std::function<SectionPage*(SectionContext&)>> builders = {
        {"appearance", buildAppearance}, {"subjects", buildSubjects},  {"documents", buildNewDocuments},
        {"typing", buildTyping},         {"audio", buildAudio},        {"backup", buildBackup},
        {"deleted", buildRecentlyDeleted}, {"storage", buildStorage}, {"marking", buildMarking},
        {"help", buildHelp},             {"news", buildWhatsNew},      {"legal", buildLegal},
        {"about", buildAbout},
    };
    // value() returns the fallback without adding an entry, so the table stays as it was written.
    return builders.value(id, buildAppearance)(ctx);
}

} // namespace wn
