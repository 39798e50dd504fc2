// The toolkit's own texts (the dialogs' buttons, its folder chooser where GTK's
// is missing) in the language of the tool's texts.
#pragma once

void translateToolkitTexts();
