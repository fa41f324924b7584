#pragma once
// A subject the library files documents under.
#include "model/document.h"

namespace wn {

inline constexpr int MAX_LEARNED = 24;
inline constexpr int MAX_CATEGORY_NAME = 40;

struct CategoryLock {
    QString salt;      // Base64 of 16 bytes
    Envelope verifier; // the verification text encrypted under the subject's key
};

struct Category {
    QString id;
    QString name;
    QString colour;
    std::optional<double> order; // none sorts as 99
    bool builtin = false;
    std::optional<QStringList> learned; // absent on seeded subjects until they first learn
    std::optional<CategoryLock> lock;
    QJsonObject extra;

    double sortOrder() const { return order.value_or(99); }
    QJsonObject toJson() const;
    static Category fromJson(const QJsonObject& o);
};

} // namespace wn
