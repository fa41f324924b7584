// mutool run add_labels.js IN.pdf OUT.pdf: gives a file front matter "i" to "iv", then pages from 1.
var doc = new PDFDocument(scriptArgs[0]);
var nums = doc.newArray();
var roman = doc.newDictionary();
roman.put("S", doc.newName("r"));
var decimal = doc.newDictionary();
decimal.put("S", doc.newName("D"));
nums.push(0);
nums.push(roman);
nums.push(4);
nums.push(decimal);
var labels = doc.newDictionary();
labels.put("Nums", nums);
doc.getTrailer().get("Root").put("PageLabels", labels);
doc.save(scriptArgs[1], "compress");
