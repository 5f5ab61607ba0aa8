#pragma once

#include <QLineEdit>

// A line edit that, while it has no focus and its text is wider than its
// room, shows the text cut with an ellipsis instead of cut off at its edge.
// With the focus it edits as any line edit, scrolling its text. While the
// text does not fit, its tooltip holds the whole of it, unless the owner gave
// it one of its own.
class ElidingLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit ElidingLineEdit(QWidget* parent = nullptr);

    // The text does not fit and is shown cut.
    bool isElided() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool overflows() const;
    // Where the text is drawn: the contents less the line edit's own margins.
    QRect textRect() const;
    void refreshWholeTextTip();

    // The tooltip this field set itself, to tell it from one its owner set.
    QString m_wholeTextTip;
};
