/*
 * Instantiates two-argument LOCATE for the byte-string and wide-string types.
 */
#include "SQLEngine/ETree/Value/ScalarFunctions/ETLocate2Fn.h"

namespace Orvex {
namespace SQLEngine {

template class ETLocate2Fn<std::string>;
template class ETLocate2Fn<Support::orvex_wstring>;

} // namespace SQLEngine
} // namespace Orvex
