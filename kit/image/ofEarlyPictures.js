// Linked before the game's code in a browser. Before the game starts, once the data
// package is in the file system, the browser decodes every JPEG file in it with its own
// decoder, on its own threads, while the game's code is being made ready: faster than
// the game's decoder does it in WebAssembly (stb_image took about 80 ms for the first
// frame's eleven pictures), so the first frame comes sooner. The kit takes a picture's pixels when it loads a file of the same bytes
// (image/ofEarlyPictures.cpp) and decodes anything else itself, as on the desktop.
// JPEG only: it has no transparency, so the canvas, which keeps its pixels
// premultiplied, hands them back exactly as decoded.
Module['preRun'] = [].concat(Module['preRun'] || []);
Module['preRun'].push(function decodeEarlyPictures() {
  if (typeof createImageBitmap !== 'function')
    return;
  var pictures = [];
  Module['ofEarlyPictures'] = pictures;

  function jpegFiles(folder) {
    return FS.readdir(folder).filter(function (name) {
      return name !== '.' && name !== '..' && !(folder === '/' && (name === 'dev' || name === 'proc'));
    }).reduce(function (found, name) {
      var path = (folder === '/' ? '' : folder) + '/' + name;
      var mode = FS.stat(path).mode;
      if (FS.isDir(mode))
        return found.concat(jpegFiles(path));
      return FS.isFile(mode) && /\.jpe?g$/i.test(name) ? found.concat([path]) : found;
    }, []);
  }

  function decode(path) {
    var bytes = FS.readFile(path);
    var options = { colorSpaceConversion: 'none', premultiplyAlpha: 'none' };
    return createImageBitmap(new Blob([bytes], { type: 'image/jpeg' }), options).then(function (bitmap) {
      var canvas = document.createElement('canvas');
      canvas.width = bitmap.width;
      canvas.height = bitmap.height;
      var context = canvas.getContext('2d', { willReadFrequently: true });
      context.drawImage(bitmap, 0, 0);
      bitmap.close();
      var rgba = context.getImageData(0, 0, canvas.width, canvas.height).data;
      pictures.push({ bytes: bytes, width: canvas.width, height: canvas.height, rgba: rgba });
    }).catch(function () {});   // the kit's own decoder will say what is wrong with it
  }

  // The data package's own step before the start, which fills the file system, may come
  // after this one, so the files are looked for once all those steps have run.
  addRunDependency('ofEarlyPictures');
  Promise.resolve().then(function () {
    return Promise.all(jpegFiles('/').map(decode));
  }).catch(function () {}).then(function () {
    removeRunDependency('ofEarlyPictures');
  });
});
