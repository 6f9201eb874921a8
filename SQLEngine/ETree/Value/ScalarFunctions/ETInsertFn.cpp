/*
 * Instantiates INSERT once each for byte strings and wide strings.
 */
#include "SQLEngine/ETree/Value/ScalarFunctions/ETInsertFn.h"

namespace Orvex {
namespace SQLEngine {

template class ETInsertFn<std::string>;
template class ETInsertFn<Support::orvex_wstring>;

} // namespace SQLEngine
} // namespace Orvex
