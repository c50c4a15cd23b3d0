// SPDX-License-Identifier: GPL-3.0-or-later
// The source of quendo_pch: the target exists to compile the shared
// precompiled header (cmake/Quendo.cmake); it has no code of its own.
