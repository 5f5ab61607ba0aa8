#pragma once

#include "model/file_item.h"

#include <QString>
#include <QWidget>

// One block of the inspector pane below its header: the "File Info" card, a
// kind's inspector or a generic card. The pane makes a block once per opened
// file and calls refresh with the current text after every change of it, at
// most once per event-loop turn and never while the pane is hidden. A refresh
// touches only the widgets whose text, colour or symbol changed, so the pane's
// scroll position and every unchanged row stay as they are.
class InspectorContent : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    ~InspectorContent() override;

    virtual void refresh(const FileItem& file, const QString& content) = 0;
};
