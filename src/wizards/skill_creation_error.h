#pragma once

#include <QString>

// Why a new skill folder could not be written; `errorDescription` is the text
// the failure alert shows.
struct SkillCreationError {
    enum class Kind { permissionDenied, directoryCreationFailed, fileWriteFailed, alreadyExists };

    Kind kind = Kind::fileWriteFailed;
    QString payload;

    bool operator==(const SkillCreationError&) const = default;

    QString errorDescription() const;

    static SkillCreationError directoryCreationFailed(const QString& reason) {
        return {Kind::directoryCreationFailed, reason};
    }
    static SkillCreationError fileWriteFailed(const QString& reason) {
        return {Kind::fileWriteFailed, reason};
    }
};
