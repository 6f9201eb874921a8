/*
 * Instantiates LTRIM here, matching the header's extern declarations for both string types.
 */
#include "SQLEngine/ETree/Value/ScalarFunctions/ETLTrimFn.h"

namespace Orvex {
namespace SQLEngine {

template class ETLTrimFn<std::string>;
template class ETLTrimFn<Support::orvex_wstring>;

} // namespace SQLEngine
} // namespace Orvex
