#include "fuzz_check.h"
#include "model/frontmatter.h"
#include "platform/text.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString content = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const FrontmatterParseResult result = parseFrontmatter(content);
    const FrontmatterLayout layout = frontmatterLayout(content);

    FUZZ_CHECK(result.body() == layout.body(), result.body(), layout.body());
    if (layout.closing < 0) {
        // Without a block nothing is taken from the text.
        FUZZ_CHECK(!result.frontmatter && result.body() == content, content, result.body());
    } else {
        FUZZ_CHECK(layout.opening < layout.closing, content, result.body());
        FUZZ_CHECK(textutil::trimmed(layout.lines[layout.closing]) == u"---", content,
                   layout.lines[layout.closing]);
        FUZZ_CHECK(result.body().isEmpty() || !textutil::isNewline(result.body()[0]), content,
                   result.body());
    }
    // The body's first line, found without making the body, is where the body begins.
    FUZZ_CHECK(layout.bodyLine == (layout.closing < 0 ? 0
                                                      : textutil::lineCount(content) -
                                                            textutil::lineCount(result.body())),
               content, QString::number(layout.bodyLine));
    if (result.frontmatter) {
        FUZZ_CHECK(!result.frontmatter->isEmpty(), content, QString());
        for (auto it = result.frontmatter->cbegin(); it != result.frontmatter->cend(); ++it) {
            // Only the hooks block nests; nothing makes a list.
            FUZZ_CHECK(!it->isList(), content, it.key());
            FUZZ_CHECK(!it->isDictionary() || it.key() == u"hooks", content, it.key());
            describeFrontmatterValue(*it);
        }
    }
    frontmatterHasHooks(result.frontmatter);
    return 0;
}
