/*
 * Builds the SPACE node, whose constructor takes the result's encoding as a third argument that
 * the template makers do not pass.
 */
#include "SQLEngine/ETree/Value/ETScalarFnMakers.h"

#include "SQLEngine/ETree/Value/ScalarFunctions/ETSpaceFn.h"

namespace Orvex {
namespace SQLEngine {

ETScalarFn* ETScalarFnMakers::Space(ETScalarFnCall& call)
{
    return new ETSpaceFn(call.m_scalarFn->GetExpectedArgMetadata(), std::move(call.m_arguments),
        call.m_scalarFn->GetMetadata()->GetEncoding());
}

} // namespace SQLEngine
} // namespace Orvex
