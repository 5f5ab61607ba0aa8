#pragma once

#include "inspector_views/inspector_content.h"
#include "inspector_views/inspector_view.h"
#include "inspector_views/painted_list.h"
#include "model/file_item.h"
#include "support/test_support.h"
#include "ui/badge.h"
#include "ui/elided_label.h"
#include "ui/inspector_card.h"
#include "ui/symbol_label.h"
#include "workspace/editor_state.h"

#include <QApplication>
#include <QDir>
#include <QLabel>

#include <memory>

// A window's state with HOME and the settings redirected, and an inspector pane
// on it, shown at its widest.
class InspectorFixture {
public:
    InspectorFixture() {
        testsupport::clearSettings();
        state = std::make_unique<EditorState>();
        view = std::make_unique<InspectorView>(state.get());
        view->resize(300, 900);
        view->show();
        settle();
    }

    QString pathOf(const QString& relativePath) const {
        return QDir(home.path()).filePath(QStringLiteral("project/") + relativePath);
    }

    // Writes `content` at `relativePath` under the project folder and opens it.
    FileItem open(const QString& relativePath, const QByteArray& content) {
        const QString path = testsupport::writeFile(pathOf(relativePath), content);
        const FileItem item = FileItem::make(path);
        state->openFile(item);
        settle();
        return item;
    }

    void type(const QString& text) {
        state->updateContent(text);
        settle();
    }

    // Lets the queued refresh and the layout passes it causes run.
    static void settle() {
        for (int i = 0; i < 3; ++i) {
            QApplication::sendPostedEvents();
            QApplication::processEvents();
        }
    }

    // The titles of the pane's cards, top to bottom.
    QStringList cardTitles() const {
        QStringList titles;
        for (const InspectorCard* card : view->findChildren<InspectorCard*>()) {
            if (card->isVisibleTo(view.get()))
                titles.append(card->title());
        }
        return titles;
    }

    // Every text the pane holds in a label, badge, tooltip or accessible name.
    QStringList shownTexts() const {
        QStringList texts;
        for (QWidget* widget : view->findChildren<QWidget*>()) {
            if (auto* label = qobject_cast<QLabel*>(widget))
                texts.append(label->text());
            else if (auto* elided = qobject_cast<ElidedLabel*>(widget))
                texts.append(elided->text());
            else if (auto* symbol = qobject_cast<SymbolLabel*>(widget))
                texts.append(symbol->text());
            else if (auto* badge = qobject_cast<Badge*>(widget))
                texts.append(badge->text());
            else if (auto* list = qobject_cast<PaintedList*>(widget)) {
                for (int row = 0; row < list->shownRowCount(); ++row)
                    texts << list->shownRowText(row) << list->shownRowDescription(row);
            }
            texts.append(widget->toolTip());
            texts.append(widget->accessibleName());
            texts.append(widget->accessibleDescription());
        }
        texts.removeAll(QString());
        return texts;
    }

    // The first content of the pane of type T.
    template <class T> T* content() const {
        for (InspectorContent* block : view->contents()) {
            if (auto* found = qobject_cast<T*>(block))
                return found;
        }
        return nullptr;
    }

    testsupport::TempHome home;
    std::unique_ptr<EditorState> state;
    std::unique_ptr<InspectorView> view;
};
