/*
 * Chooses the source RAND draws from: the installed one if set, otherwise a generator built on
 * first use.
 */
#include "SQLEngine/ETree/Value/ScalarFunctions/ETRandomSource.h"

#include "SQLEngine/ETree/Value/ScalarFunctions/ETRandomGenerator.h"

#include <atomic>

namespace Orvex {
namespace SQLEngine {

namespace {

std::atomic<ETRandomSource*> s_installed(nullptr);

ETRandomSource& DriverGenerator()
{
    // Initialization of a local static runs once even when several threads arrive together.
    static ETRandomGenerator s_generator;
    return s_generator;
}

} // namespace

ETRandomSource& ETRandomSource::GetInstance()
{
    ETRandomSource* installed = s_installed.load();
    return (nullptr != installed) ? *installed : DriverGenerator();
}

ETRandomSource* ETRandomSource::SetInstance(ETRandomSource* source)
{
    // The swap does not wait for draws in progress, so a replaced source must outlive callers
    // still holding its reference.
    return s_installed.exchange(source);
}

} // namespace SQLEngine
} // namespace Orvex
