// Tarnwick report page: turns the numbers the report writes into readable labels.
// Runs once the page is built; every value it reads comes from data-* attributes.

var PartTypes = ["None", "Hair", "Scalp", "Face overlay", "Full body", "Top", "Bottom", "Shoes",
  "Accessory", "Earrings", "Glasses", "Necklace", "Gloves", "Left bracelet", "Right bracelet",
  "Left lip ring", "Right lip ring", "Left nose ring", "Right nose ring", "Left brow ring",
  "Right brow ring", "Left index finger ring", "Right index finger ring", "Left ring finger ring",
  "Right ring finger ring", "Left middle finger ring", "Right middle finger ring", "Facial hair",
  "Lipstick", "Eyeshadow", "Eyeliner", "Blush", "Face paint", "Eyebrows", "Eye colour", "Socks",
  "Mascara", "Forehead crease", "Freckles", "Left dimple", "Right dimple", "Tights"];

var FlagNames = {
  agegender: {0: "Baby", 1: "Toddler", 2: "Child", 3: "Teen", 4: "Young adult", 5: "Adult",
    6: "Elder", 12: "Male", 13: "Female", 20: "Left-handed", 21: "Right-handed"},
  category: {0: "Naked", 1: "Everyday", 2: "Formal", 3: "Sleepwear", 4: "Swimwear", 5: "Athletic",
    6: "Singed", 7: "Martial arts", 8: "Career", 9: "Firefighting", 10: "Makeover",
    11: "Skinny-dipping towel", 12: "Racing", 13: "Jumping", 14: "Bridle",
    16: "Child's imagination", 17: "Special", 18: "Outerwear", 19: "Supernatural",
    20: "Valid for maternity", 21: "Valid for random outfits", 22: "Hat", 23: "Revealing",
    24: "Hidden in Create a Sim"},
  type: {0: "Hair", 1: "Scalp", 2: "Face overlay", 3: "Body", 4: "Accessory"}
};

var Species = {1: "Human", 2: "Horse", 3: "Cat", 4: "Dog", 5: "Little dog", 6: "Deer", 7: "Raccoon"};

var LotTypes = {0: "Residential", 1: "Community"};

// A value without a name of its own: a plain word, with the number in the hint.
var Unnamed = {flags: "Other", bit: "Bit ", bits: "Bits ", partType: "Other part", lotType: "Other",
  lotTypeHint: "Lot type ", partTypeHint: "Part type "};

function Chip(text, kind) {
  var chip = document.createElement("span");
  chip.className = "chip" + (kind ? " chip-" + kind : "");
  chip.textContent = text;
  return chip;
}

function ShowFlags(element) {
  var value = parseInt(element.getAttribute("data-flags"), 16);
  var names = FlagNames[element.getAttribute("data-flag-set")] || {};
  if (isNaN(value))
    return;
  var raw = element.textContent;
  element.textContent = "";
  if (element.getAttribute("data-flag-set") === "agegender") {
    var species = (value >> 8) & 15;
    if (species)
      element.appendChild(Chip(Species[species] || "Species " + species, "species"));
    value &= ~0xF00;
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
    var other = Chip(Unnamed.flags, "unnamed");
    other.title = (unnamed.length > 1 ? Unnamed.bits : Unnamed.bit) + unnamed.join(", ");
    element.appendChild(other);
  }
  if (!element.firstChild)
    element.appendChild(Chip("none", "none"));
  element.title = raw;
}

// The name of a numbered value, or the plain word with the number in the hint.
function ShowNamed(element, value, names, word, hint) {
  if (isNaN(value))
    return;
  element.textContent = names[value] || word;
  if (!names[value])
    element.title = hint + value;
}

function ShowPartType(element) {
  ShowNamed(element, parseInt(element.getAttribute("data-part-type"), 16), PartTypes, Unnamed.partType,
    Unnamed.partTypeHint);
}

function ShowLotType(element) {
  ShowNamed(element, parseInt(element.getAttribute("data-lot-type"), 10), LotTypes, Unnamed.lotType,
    Unnamed.lotTypeHint);
}

function ShowSize(element) {
  var bytes = Number(element.getAttribute("data-bytes"));
  if (!bytes) {
    element.textContent = "";
    return;
  }
  var units = ["bytes", "KB", "MB", "GB"];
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

function FinishReport() {
  ApplySizes();
  MarkPackageBars();
  MarkEmptyLists();
  HideEditWithoutCasPart();
  HideEmptyPictureLines();
  document.querySelectorAll("[data-flags]").forEach(ShowFlags);
  document.querySelectorAll("[data-part-type]").forEach(ShowPartType);
  document.querySelectorAll("[data-lot-type]").forEach(ShowLotType);
  document.querySelectorAll("[data-bytes]").forEach(ShowSize);
  document.querySelectorAll("[data-colour]").forEach(ShowSwatch);
  document.querySelectorAll("[data-section]").forEach(TidySection);
}
