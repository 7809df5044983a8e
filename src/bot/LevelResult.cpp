/*
 * Formats a level's result as one line of text.
 */
#include "bot/LevelResult.h"

#include <cstdio>

std::string LevelResult::Line() const {
    char text[256];
    // Text beyond 255 characters is cut off, so a very long template name would cost the fields
    // after it.
    std::snprintf(text, sizeof text, "level %d template %s %s time %.2f hits %d stars %d coins %d", level,
                  templateName.c_str(), won ? "won" : "not-won", seconds, hits, stars, coins);
    return text;
}
