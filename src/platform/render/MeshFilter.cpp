/*
 * Registers the filter's mesh for reflection under the field name "mesh".
 */
#include "platform/render/MeshFilter.h"

#include "platform/data/TypeBuilder.h"

SR_REFLECT_NAMED(platform::MeshFilter, "MeshFilter") {
    t.Field("mesh", &platform::MeshFilter::mesh);
}
