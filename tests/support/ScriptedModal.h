#pragma once

// Answers every modal run from a queue for the life of the object and records what was asked.
// A run with no answer left fails the test and gets the "closed without a choice" answer.
#include "platform/core/ModalHook.h"

#include <gtest/gtest.h>

#include <deque>
#include <variant>
#include <vector>

class ScriptedModal
{
public:
    ScriptedModal() : m_scope([this](const ModalRequest& r) { return Answer(r); }) {}
    ~ScriptedModal() { EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " scripted answers not used"; }

    ScriptedModal& Then(ModalAnswer answer)
    {
        m_answers.push_back(std::move(answer));
        return *this;
    }
    // Answers computed from the request, for example to fill a dialog before it is accepted.
    ScriptedModal& Then(std::function<ModalAnswer(const ModalRequest&)> answer)
    {
        m_answers.push_back(std::move(answer));
        return *this;
    }

    const std::vector<ModalRequest>& Asked() const { return m_asked; }

private:
    using Entry = std::variant<ModalAnswer, std::function<ModalAnswer(const ModalRequest&)>>;

    ModalAnswer Answer(const ModalRequest& request)
    {
        m_asked.push_back(request);
        m_asked.back().object = nullptr; // it does not outlive the run
        if (m_answers.empty()) {
            ADD_FAILURE() << "unexpected modal run: " << request.caption.toStdString() << " / "
                          << request.text.toStdString();
            return ModalHook::Unanswered(request);
        }
        Entry next = std::move(m_answers.front());
        m_answers.pop_front();
        if (auto* fixed = std::get_if<ModalAnswer>(&next))
            return *fixed;
        return std::get<1>(next)(request);
    }

    std::deque<Entry> m_answers;
    std::vector<ModalRequest> m_asked;
    ModalHook::Scope m_scope;
};
