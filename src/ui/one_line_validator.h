#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

// Keeps what comes into a one-line field on one line: a line break pasted,
// dropped, typed, inserted or set becomes a space, as the field already shows
// it, so the value written from the field is the line the user sees. Only the
// text that comes in is changed: breaks the field held before this was
// installed (a command read from a file, given when the field was made) stay
// while the user edits around them.
class OneLineValidator : public QValidator {
    Q_OBJECT
public:
    // Installs itself on `edit`, which owns it.
    explicit OneLineValidator(QLineEdit* edit);

    State validate(QString& input, int& pos) const override;

private:
    // The field's text before the change under validation.
    QString m_accepted;
};
