#include "ui/one_line_validator.h"

#include "platform/text.h"

#include <QLineEdit>

#include <algorithm>

OneLineValidator::OneLineValidator(QLineEdit* edit)
    : QValidator(edit)
    , m_accepted(edit->text()) {
    edit->setValidator(this);
    connect(edit, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_accepted = text; });
}

QValidator::State OneLineValidator::validate(QString& input, int& pos) const {
    // What came in: the stretch between the text the two have in common at
    // either end.
    const qsizetype shorter = std::min(input.size(), m_accepted.size());
    qsizetype head = 0;
    while (head < shorter && input[head] == m_accepted[head])
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head &&
           input[input.size() - 1 - tail] == m_accepted[m_accepted.size() - 1 - tail])
        ++tail;
    const qsizetype end = input.size() - tail;
    const QStringView added = QStringView(input).mid(head, end - head);
    if (std::none_of(added.begin(), added.end(), textutil::isNewline))
        return Acceptable;
    const QString oneLine = textutil::lineBreaksAsSpaces(added);
    // A caret inside or after the stretch moves with what it lost (CR LF is one space).
    if (pos >= end)
        pos -= int(added.size() - oneLine.size());
    else if (pos > head)
        pos = int(head + textutil::lineBreaksAsSpaces(added.left(pos - head)).size());
    input.replace(head, end - head, oneLine);
    return Acceptable;
}
