#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <utility>

class RawTextEditor;

// The line-number gutter of the raw editor, painted beside the text and level
// with its lines (it is not a scroll view of its own).
class LineNumbersView : public QWidget {
    Q_OBJECT
public:
    // Lines of a text by the app's one splitter (CR LF is one break, a final
    // break adds an empty line); never less than 1.
    static qsizetype lineCount(const QString& text);

    explicit LineNumbersView(RawTextEditor* editor);

    // The numbers currently shown run from 1 to this.
    int shownLineCount() const;
    int preferredWidth() const;

    QSize sizeHint() const override { return QSize(preferredWidth(), 0); }

    // Whether the rows on view would be painted as they were last time: a
    // keystroke that moves no line leaves the numbers as they are.
    bool showsCurrentRows() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The number and top of each line on view, and the line height.
    struct Rows {
        QList<std::pair<int, qreal>> rows;
        int lineHeight = 0;
        bool operator==(const Rows&) const = default;
    };
    Rows rowsOnView() const;

    RawTextEditor* m_editor;
    Rows m_painted;
};
