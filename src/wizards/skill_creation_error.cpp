/*
 * Turns a creation failure into the alert's text: three kinds put a fixed phrase before their
 * payload, while alreadyExists ignores it.
 */
#include "wizards/skill_creation_error.h"

QString SkillCreationError::errorDescription() const {
    switch (kind) {
    case Kind::permissionDenied:
        return QStringLiteral("Permission denied: ") + payload;
    case Kind::directoryCreationFailed:
        return QStringLiteral("Failed to create directory: ") + payload;
    case Kind::fileWriteFailed:
        return QStringLiteral("Failed to write file: ") + payload;
    case Kind::alreadyExists:
        return QStringLiteral("A skill with this name already exists in your library");
    }
    // Reached only if kind holds a value the switch does not name; the bare payload is shown then.
    return payload;
}
