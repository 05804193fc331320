#pragma once
// The Teams page (its contents are still to come).

#include "shell/EmptyPageFrame.h"

namespace zlv {

class TTeamPageFrame : public TEmptyPageFrame
{
    Q_OBJECT

public:
    explicit TTeamPageFrame(QWidget* parent = nullptr);
};

} // namespace zlv
