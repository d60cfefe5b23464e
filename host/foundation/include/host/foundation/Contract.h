#pragma once

#include <exception>

namespace tzacore::utility {

/// A caller broke a documented precondition. what() is a text for the localizer.
class ContractViolation : public std::exception
{
public:
    explicit ContractViolation(const char* inCondition) : mCondition(inCondition) {}

    const char* what() const noexcept override
    {
        return "$$$/tzacore/utility/Error/Contract/InputContractViolation="
               "An input contract violation has occurred!";
    }

    const char* GetCondition() const { return mCondition; }

private:
    const char* mCondition;
};

/// Raises ContractViolation unless inHolds, which may be a handle, tests true. inCondition is a literal.
template <class Testable>
void InputContract(const Testable& inHolds, const char* inCondition)
{
    if (!inHolds)
        throw ContractViolation(inCondition);
}

} // namespace tzacore::utility
