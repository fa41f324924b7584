/*
 * Converts a subject to and from JSON. Optional parts are written only when set and read only when
 * they have the right JSON type, so "absent" survives a round trip, and keys this code doesn't
 * know are carried along in `extra`.
 */
#include "model/category.h"

#include "model/json.h"

namespace wn {

using namespace json;

QJsonObject Category::toJson() const {
    QJsonObject o{{"id", id}, {"name", name}, {"colour", colour}, {"builtin", builtin}};
    if (order) o.insert("order", *order);
    if (learned) o.insert("learned", toArray(*learned));
    if (lock) o.insert("lock", QJsonObject{{"salt", lock->salt}, {"verifier", lock->verifier.toJson()}});
    keepUnknown(o, extra);
    return o;
}

Category Category::fromJson(const QJsonObject& o) {
    Category c;
    c.id = str(o, "id");
    c.name = str(o, "name");
    c.colour = str(o, "colour", "slate");
    if (o.value("order").isDouble()) c.order = o.value("order").toDouble();
    c.builtin = flag(o, "builtin");
    if (o.value("learned").isArray()) c.learned = strings(o, "learned");
    if (o.value("lock").isObject()) {
        const QJsonObject l = o.value("lock").toObject();
        c.lock = CategoryLock{str(l, "salt"), Envelope::fromJson(l.value("verifier").toObject())};
    }
    // A field added to the record needs its key here too, or it would count as unknown as well.
    c.extra = unknownKeys(o, {"id", "name", "colour", "order", "builtin", "learned", "lock"});
    return c;
}

} // namespace wn
