// Tarnwick report page: turns the numbers the report writes into readable labels.
// Runs once the page is built; every value it reads comes from data-* attributes.

// Until FinishReport has run, the style sheet hides the numbers not yet put into words and
// the sections not yet tidied; a page without this script shows them as they are.
document.documentElement.classList.add("labels-pending");

// The page gives its words in the user's language (var Words, from the page's head): report
// words by name, part type names by number and the names of flag bits by flag set and bit.
function Word(name) {
  return (Words.words && Words.words[name]) || name;
}

// A word whose "%s" is the value.
function WordOf(name, value) {
  return Word(name).replace("%s", value);
}

// Bits of a flag word that hold a number, not flags: the species in the ages and genders, the
// body region of a pet's marking in the outfit categories.
var NumberFields = {
  agegender: {shift: 8, mask: 15, word: "Species", hint: "SpeciesHint", kind: "species"},
  category: {shift: 25, mask: 15, word: "Region", hint: "RegionHint", kind: "region"}
};

function Chip(text, kind) {
  var chip = document.createElement("span");
  chip.className = "chip" + (kind ? " chip-" + kind : "");
  chip.textContent = text;
  return chip;
}

function ShowFlags(element) {
  var set = element.getAttribute("data-flag-set");
  var value = parseInt(element.getAttribute("data-flags"), 16);
  var names = (Words.flags && Words.flags[set]) || {};
  if (isNaN(value))
    return;
  var raw = element.textContent;
  element.textContent = "";
  var field = NumberFields[set];
  if (field) {
    var number = (value >>> field.shift) & field.mask;
    if (number) {
      var chip = Chip(Word(field.word + number), field.kind);
      if (!Words.words || !Words.words[field.word + number]) {
        chip.textContent = Word("Other");
        chip.title = WordOf(field.hint, number);
      }
      element.appendChild(chip);
    }
    value &= ~(field.mask << field.shift);
  }
  var unnamed = [];
  for (var bit = 0; bit < 32; bit++) {
    if (!(value & (1 << bit)))
      continue;
    if (names[bit])
      element.appendChild(Chip(names[bit], ""));
    else
      unnamed.push(bit);
  }
  if (unnamed.length) {
    var other = Chip(Word("Other"), "unnamed");
    other.title = WordOf(unnamed.length > 1 ? "BitsHint" : "BitHint", unnamed.join(", "));
    element.appendChild(other);
  }
  if (!element.firstChild)
    element.appendChild(Chip(Word("NoFlags"), "none"));
  element.title = raw;
}

// The name of a numbered value, or the plain word with the number in the hint.
function ShowNamed(element, value, name, word, hint) {
  if (isNaN(value))
    return;
  element.textContent = name || Word(word);
  if (!name)
    element.title = WordOf(hint, value);
}

function ShowPartType(element) {
  var value = parseInt(element.getAttribute("data-part-type"), 16);
  ShowNamed(element, value, Words.partTypes && Words.partTypes[value], "OtherPartType", "PartTypeHint");
}

function ShowLotType(element) {
  var value = parseInt(element.getAttribute("data-lot-type"), 10);
  ShowNamed(element, value, Words.words && Words.words["LotType" + value], "Other", "LotTypeHint");
}

function ShowSize(element) {
  var bytes = Number(element.getAttribute("data-bytes"));
  if (!bytes) {
    element.textContent = "";
    return;
  }
  var units = [Word("Bytes"), Word("KB"), Word("MB"), Word("GB")];
  var unit = 0;
  while (bytes >= 1024 && unit < units.length - 1) {
    bytes /= 1024;
    unit++;
  }
  element.textContent = (unit ? bytes.toFixed(bytes < 10 ? 1 : 0) : bytes) + " " + units[unit];
}

function ShowSwatch(element) {
  var value = parseInt(element.getAttribute("data-colour"), 16);
  if (!isNaN(value))
    element.style.background = "#" + ("000000" + (value & 0xFFFFFF).toString(16)).slice(-6);
}

// A section whose placeholder was left unfilled, or that got no rows, is not shown;
// the heading of a shown one carries its row count.
function TidySection(section) {
  var rows = section.querySelector(".rows");
  var count = rows ? rows.querySelectorAll(":scope > *:not(br), :scope > tbody > tr").length : 0;
  if (!count) {
    section.classList.add("is-empty");
    return;
  }
  var heading = section.querySelector("h2");
  if (heading)
    heading.appendChild(Chip(String(count), "count"));
}

function ApplySizes() {
  var body = document.body;
  var sizes = {"casp": "data-casp-size", "objd": "data-objd-size", "pack": "data-pack-size",
    "s3pk": "data-s3pk-size"};
  for (var name in sizes) {
    var value = parseInt(body.getAttribute(sizes[name]), 10);
    if (value > 0)
      body.style.setProperty("--" + name + "-size", value + "px");
  }
}

function MarkPackageBars() {
  document.querySelectorAll(".package-bar[data-installed]").forEach(function(bar) {
    if (!bar.getAttribute("data-target"))
      bar.classList.add("target-unknown");
  });
}

// The editor changes the one CAS part of a package; other packages do not offer it.
function HideEditWithoutCasPart() {
  document.querySelectorAll(".view.package").forEach(function(view) {
    if (!view.querySelector(".record-casp"))
      view.querySelectorAll(".cmd-edit").forEach(function(link) { link.style.display = "none"; });
  });
}

// Rows without further pictures keep no empty line for them.
function HideEmptyPictureLines() {
  document.querySelectorAll(".extra-pics").forEach(function(line) {
    if (!line.querySelector("img"))
      line.style.display = "none";
  });
}

function MarkEmptyLists() {
  document.querySelectorAll(".file-list").forEach(function(list) {
    if (!list.querySelector(".file-card"))
      list.classList.add("is-empty");
  });
}

// The text of escaped markup.
function Unescaped(text) {
  var holder = document.createElement("span");
  holder.innerHTML = text;
  return holder.textContent;
}

// The error block's values come as escaped text. The player reads the message; the class
// and the step, which the operation log keeps too, are in the hint.
function ShowError(script, id, source, className, message) {
  var block = script.parentNode;
  block.querySelector(".error-message").innerHTML = message;
  block.title = Unescaped(className) + " · " + Unescaped(source);
  block.setAttribute("data-error-id", id);
}

// Without the game, the list of places looked at is open.
function OpenSearchWithoutTheGame() {
  document.querySelectorAll('.computer[data-found="0"] details.searched').forEach(function(details) {
    details.open = true;
  });
}

function FinishReport() {
  try {
    ApplySizes();
    MarkPackageBars();
    MarkEmptyLists();
    HideEditWithoutCasPart();
    HideEmptyPictureLines();
    OpenSearchWithoutTheGame();
    document.querySelectorAll("[data-flags]").forEach(ShowFlags);
    document.querySelectorAll("[data-part-type]").forEach(ShowPartType);
    document.querySelectorAll("[data-lot-type]").forEach(ShowLotType);
    document.querySelectorAll("[data-bytes]").forEach(ShowSize);
    document.querySelectorAll("[data-colour]").forEach(ShowSwatch);
    document.querySelectorAll("[data-section]").forEach(TidySection);
  } finally {
    document.documentElement.classList.remove("labels-pending");
  }
}
