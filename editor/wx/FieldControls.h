// Which control of its dialog shows each field the editors' logic names:
// the logic knows its fields, the dialogs know their templates' ids.
#pragma once
#include "editor/CharTypeEdit.h"
#include "editor/FixitemTypeEdit.h"
#include "editor/ItemTypeEdit.h"
#include "editor/ModPage.h"

int Control_Of(CharField field);
int Control_Of(ItemField field);
int Control_Of(FixitemField field);
int Control_Of(ModField field);
