// UndoAccount.h: what the undo view asks of the undo budget's owner: the budget, the time to the
// next refill, and the ledger of rewarded advertisements asked for.
#pragma once

#include <string>

namespace views {

class UndoAccount {
public:
    virtual ~UndoAccount() = default;
    virtual int undoBudgetLeft() const = 0;
    // The time until the running refill period adds an undo, as the game clock shows time; empty
    // while no period runs.
    virtual std::string timeToNextUndo() const = 0;
    // A "showAdReward" is about to be sent: true when its reward is reserved, false when the budget
    // and the rewards already asked for fill it, and nothing may be asked for.
    virtual bool requestReward() = 0;
    // A "rewardWasHanded" arrived: one undo against an outstanding request. False, with nothing
    // changed, when no request is outstanding.
    virtual bool rewardHanded() = 0;
};

}  // namespace views
