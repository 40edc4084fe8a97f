// The one character that separates the fields of every text form.
#pragma once

namespace bx {

// ',' unless the application sets another one at start-up.
char listSeparator();
void setListSeparator(char separator);

}  // namespace bx
