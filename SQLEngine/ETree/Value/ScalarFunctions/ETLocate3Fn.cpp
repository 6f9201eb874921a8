/*
 * Instantiates three-argument LOCATE for the byte-string and wide-string types.
 */
#include "SQLEngine/ETree/Value/ScalarFunctions/ETLocate3Fn.h"

namespace Orvex {
namespace SQLEngine {

template class ETLocate3Fn<std::string>;
template class ETLocate3Fn<Support::orvex_wstring>;

} // namespace SQLEngine
} // namespace Orvex
