#include "cli/cli.h"

namespace wn::cli {

int listDocs(Context&);
int listDeleted(Context&);
int showDoc(Context&);
int listCategories(Context&);
int showSettings(Context&);
int purgeExpired(Context&);

const QVector<Verb>& verbs() {
    static const QVector<Verb> table = {
        {"list", "list", listDocs},
        {"deleted", "deleted", listDeleted},
        {"show", "show ID", showDoc},
        {"categories", "categories", listCategories},
        {"settings", "settings", showSettings},
        {"purge", "purge", purgeExpired},
    };
    return table;
}

} // namespace wn::cli
