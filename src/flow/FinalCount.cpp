/*
 * Writes the star count into a text label held by handle; while the label is absent, UpdateCount
 * does nothing.
 */
#include "flow/FinalCount.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/Text.h"

#include <string>

using namespace platform;

SR_REFLECT(FinalCount) {
    t.Field("text", &FinalCount::text).Operation("UpdateCount", &FinalCount::UpdateCount);
}

void FinalCount::UpdateCount(int cnt) {
    if (Text* label = text.Get())
        label->text = std::to_string(cnt);
}
