#pragma once
// The card grid as assistive technology sees it: a list whose items are the cards (named by their titles,
// described by their meta and due lines), each with its controls — "Select {title}" in select mode, the open
// button, favourite, sync, "Document info" and "Delete {title}" — that can be pressed like buttons.
class QAccessibleInterface;
class QObject;
class QString;

namespace wn {

// Installed once, before the first grid is shown to assistive technology.
QAccessibleInterface* cardGridAccessibleFactory(const QString& className, QObject* object);

} // namespace wn
