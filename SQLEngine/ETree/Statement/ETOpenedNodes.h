#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Orvex {
namespace SQLEngine {

// What a statement's Execute has opened, so that every exit closes it: a normal end closes in the
// order opened; a failure closes in reverse order and lets the first error through. A kept tree
// then never meets a node left open by an earlier, failed execution.
class ETOpenedNodes
{
public:
    ETOpenedNodes() = default;
    ETOpenedNodes(const ETOpenedNodes&) = delete;
    ETOpenedNodes& operator=(const ETOpenedNodes&) = delete;

    ~ETOpenedNodes()
    {
        while (!m_closers.empty())
        {
            std::function<void()> close = std::move(m_closers.back());
            m_closers.pop_back();
            try
            {
                close();
            }
            catch (...)
            {
                // The failure that ended Execute is the one to report.
            }
        }
    }

    // `close` undoes an open that has just succeeded.
    template <typename Close> void Opened(Close&& close) { m_closers.emplace_back(std::forward<Close>(close)); }

    // A close that fails leaves the rest to the destructor.
    void CloseInOrder()
    {
        while (!m_closers.empty())
        {
            std::function<void()> close = std::move(m_closers.front());
            m_closers.erase(m_closers.begin());
            close();
        }
    }

private:
    std::vector<std::function<void()>> m_closers;
};

} // namespace SQLEngine
} // namespace Orvex
