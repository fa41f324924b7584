#pragma once
// The lock form of a subject without a lock: the warning, the new password twice and the box that says the
// user understands; "Lock this subject" is enabled only while the box is ticked, the password has at least
// 4 characters and both fields are equal.
#include "model/category.h"
#include "settings/section_context.h"

class QWidget;

namespace wn {

inline constexpr int MIN_PASSWORD_LENGTH = 4;

QWidget* makeLockForm(const SectionContext& ctx, const Category& subject);

} // namespace wn
