/*
 * Builds a counter whose count is the text's grapheme count.
 */
#include "ui/character_counter.h"

#include "platform/text.h"

CharacterCounter CharacterCounter::of(QStringView text, int limit) {
    return {textutil::graphemeCount(text), limit};
}
