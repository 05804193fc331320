#pragma once
// The Rankings page (its contents are still to come).

#include "shell/EmptyPageFrame.h"

namespace zlv {

class TRankPageFrame : public TEmptyPageFrame
{
    Q_OBJECT

public:
    explicit TRankPageFrame(QWidget* parent = nullptr);
};

} // namespace zlv
