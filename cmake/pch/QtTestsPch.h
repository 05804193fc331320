// Headers most widget tests include, precompiled once per test program.
#pragma once
#include "QtWidgetsPch.h"

#include <QTest>
#include <gtest/gtest.h>
