#pragma once

#include "DSI/Metadata/DSIOutputMetadataColumnTag.h"
#include "Support/orvex_wstring.h"

#include <map>

namespace Orvex::DSI {

// What a catalog request tells its metadata source beforehand: for each tag
// present, the text its cells must have or match. The texts are the
// application's arguments, data only: a source that puts one into a statement
// quotes it first (DSIIdentifierQuoter).
using DSIMetadataRestrictionMap = std::map<DSIOutputMetadataColumnTag, Support::orvex_wstring>;

} // namespace Orvex::DSI
