#pragma once
// The Conferences page (its contents are still to come).

#include "shell/EmptyPageFrame.h"

namespace zlv {

class TConferencePageFrame : public TEmptyPageFrame
{
    Q_OBJECT

public:
    explicit TConferencePageFrame(QWidget* parent = nullptr);
};

} // namespace zlv
