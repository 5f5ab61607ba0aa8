#pragma once

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QList>
#include <QTest>

// The ways text comes into a one-line field other than key by key: pasted
// from the clipboard, inserted where the caret is (as a drop inserts it), or
// committed whole by an input method.
namespace lineinput {

enum class Way { paste, insert, inputMethod };

struct NamedWay {
    const char* name;
    Way way;
};

inline QList<NamedWay> ways() {
    return {{"paste", Way::paste}, {"insert", Way::insert}, {"input method", Way::inputMethod}};
}

// Puts `text` into `field` over its selection, the way `way` does.
inline void put(QLineEdit* field, Way way, const QString& text) {
    switch (way) {
    case Way::paste:
        QGuiApplication::clipboard()->setText(text);
        QTest::keySequence(field, QKeySequence(QKeySequence::Paste));
        break;
    case Way::insert:
        field->insert(text);
        break;
    case Way::inputMethod: {
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(field, &event);
        break;
    }
    }
}

} // namespace lineinput
